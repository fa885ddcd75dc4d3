// The real kav32 on the demo folder of kavfix: the kit check from the
// national tables of the Cadastro menu passes on the demo's kit and names
// the table of a kit with one table broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/replacing_file.h"
#include "temp_dir.h"

namespace kav {
namespace {

const std::string kBin = KAV_BIN_DIR;
// The notice of the start, Cadastro, its entry 5, the list's entry 25.
const std::string kKitCheck = " <ENTER><DOWN><DOWN><DOWN><DOWN><ENTER><END><UP><UP><ENTER>";
// Out of the list, the submenu, and by "Saída".
const std::string kLeave = "<ESC><ESC><LEFT><ENTER>";

class DemoKitTest : public testing::Test {
 protected:
  int Run(const std::string& demo_options, const std::string& keys) {
    const std::string folder = dir_ / "kav";
    std::string cmd = "'" + kBin + "/kavfix' demo '" + folder + "' " + demo_options + " >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(replace_file_contents(dir_ / "keys.txt", keys).ok());
    cmd = "cd '" + folder + "' && KAV_CONSOLE=script:'" + (dir_ / "keys.txt") + "' KAV_SCREEN_DUMP='" +
          (dir_ / "dump.txt") + "' '" + kBin + "/kav32' A K >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    dump_.clear();
    read_file(dir_ / "dump.txt", &dump_);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  bool shown(const std::string& text) const { return dump_.find(text) != std::string::npos; }

  TempDir dir_;
  std::string dump_;
};

TEST_F(DemoKitTest, DemoKitPassesTheKitCheck) {
  EXPECT_EQ(Run("", kKitCheck + " " + kLeave), 0) << dump_;
  EXPECT_TRUE(shown("SEM ERROS ENCONTRADOS NO BDKAV!"));
  EXPECT_FALSE(shown("INCONSISTENTE"));
}

TEST_F(DemoKitTest, BrokenTableIsNamed) {
  EXPECT_EQ(Run("--corrupt S_PACID.DBF", kKitCheck + "  " + kLeave), 0);
  EXPECT_TRUE(shown("ERRO DE CONSISTENCIA NA TABELA S_PACID.DBF"));
  EXPECT_TRUE(shown("Veja a mensagem na janela Windows e clique em OK"));
}

}  // namespace
}  // namespace kav
