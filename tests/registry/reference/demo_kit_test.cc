// The real kav32 on the demo folder of kavfix: the kit check from the
// national tables of the Cadastro menu passes on the demo's kit and names
// the table of a kit with one table broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kav32_run.h"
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
  DemoKitTest() : folder_(dir_ / "kav"), kav_(folder_) {}

  // Makes the demo folder with `demo_options` and runs kav32 on it with `keys`.
  int Run(const std::string& demo_options, const std::string& keys) {
    const std::string cmd =
        "'" + kBin + "/kavfix' demo '" + folder_ + "' " + demo_options + " >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return kav_.run(keys, {"A", "K"});
  }
  bool shown(const std::string& text) const { return kav_.shown(text); }

  TempDir dir_;
  std::string folder_;
  Kav32Run kav_;
};

TEST_F(DemoKitTest, DemoKitPassesTheKitCheck) {
  EXPECT_EQ(Run("", kKitCheck + " " + kLeave), 0) << kav_.dump();
  EXPECT_TRUE(shown("SEM ERROS ENCONTRADOS NO BDKAV!"));
  EXPECT_FALSE(shown("INCONSISTENTE"));
}

TEST_F(DemoKitTest, BrokenTableIsNamed) {
  EXPECT_EQ(Run("--corrupt S_PACID.DBF", kKitCheck + "  " + kLeave), 0);
  EXPECT_TRUE(shown("ERRO DE CONSISTENCIA NA TABELA S_PACID.DBF"));
  EXPECT_TRUE(shown("Veja a mensagem na janela acima e tecle <ENTER>"));
}

}  // namespace
}  // namespace kav
