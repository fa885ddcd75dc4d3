// The real kav32 on the script console: what it shows and how it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kav32_run.h"
#include "temp_dir.h"

namespace kav {
namespace {

// A folder that is no installation gets the folder check; whether the
// operator leaves there or goes on, the start is refused with the command
// that makes one, and the folder is left as it was.
TEST(Kav32, EmptyFolderGetsTheFolderCheckAndIsLeftAsItWas) {
  TempDir dir;
  // A folder name that a command line would have to quote.
  const std::string folder = dir / "meu \"kav\" de $HOME 'teste'";
  const std::string refusal = "NAO E UMA INSTALACAO DO KAV - PARA CRIAR UMA: kavfix install";
  // A key for the missing printer profiles, then Esc on the folder check,
  // or "7", Enter on the missing stamps and on the refusal.
  for (const std::string keys : {" <ESC>", " 7<ENTER><ENTER>"}) {
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    Kav32Run kav(folder);
    EXPECT_EQ(kav.run(keys), 1) << keys;
    EXPECT_TRUE(kav.shown("CONFIMP.DBF nao encontrado. Assumiu impressora matricial.")) << kav.dump();
    EXPECT_TRUE(kav.shown(" kav32 - VERSAO 06.05")) << kav.dump();
    EXPECT_EQ(kav.shown("kavfix"), keys != " <ESC>") << keys;  // the refusal, wrapped
    EXPECT_NE(kav.err().find(refusal), std::string::npos) << kav.err();
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << keys;
    std::filesystem::remove(folder);
  }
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
