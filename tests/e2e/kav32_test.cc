// The real kav32 on the script console: what it shows and how it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kav32_run.h"
#include "temp_dir.h"

namespace kav {
namespace {

TEST(Kav32, EmptyFolderGetsTheFolderCheck) {
  TempDir dir;
  // A folder name that a command line would have to quote.
  const std::string folder = dir / "meu \"kav\" de $HOME 'teste'";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  Kav32Run kav(folder);
  // A key for the missing printer profiles, then Esc on the folder check.
  EXPECT_EQ(kav.run(" <ESC>"), 0);
  EXPECT_TRUE(kav.shown("CONFIMP.DBF nao encontrado. Assumiu impressora matricial.")) << kav.dump();
  EXPECT_TRUE(kav.shown(" kav32 - VERSAO 06.05")) << kav.dump();
}

TEST(Kav32, EndsWithStatusThreeWhenTheKeysRunOut) {
  TempDir dir;
  Kav32Run kav(dir.path());
  EXPECT_EQ(kav.run(""), 3);
  EXPECT_NE(kav.err().find("roteiro de teclas acabou"), std::string::npos) << kav.err();
}

TEST(Kav32, VersionNeedsNoConsole) {
  TempDir dir;
  Kav32Run kav(dir.path());
  kav.set_env("KAV_CONSOLE", "terminal");
  EXPECT_EQ(kav.run("", {"--version"}), 0);
  EXPECT_EQ(kav.out(), "kav32 06.05\n");
}

}  // namespace
}  // namespace kav
