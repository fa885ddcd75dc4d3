#include "shell/report/printer_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_test_env.h"
#include "shell/toolkit/shell_state.h"
#include "store/store_global.h"

namespace kav {
namespace {

constexpr const char* kFields = "NOME_IMP C 30, MAXLIN N 3 0, TAM_4 C 60, TAM_1 C 60, SEQ_RESET C 60";

class PrinterProfileTest : public ReportTest {
 protected:
  void profiles(const std::vector<std::vector<std::string>>& rows) {
    MakeTable("CONFIMP.DBF", kFields, rows);
  }
  std::vector<std::string> stored() {
    std::unique_ptr<xbase::Table> t;
    EXPECT_TRUE(xbase::Table::Open(file("CONFIMP.DBF"), &t).ok());
    return Rows(t.get());
  }
  std::string sequences() {
    return IMPGER(COMPRIMIR) + "|" + IMPGER(DESCOMPRIMIR) + "|" + IMPGER(RESET);
  }
};

const std::vector<std::string> kMatrix = {"MATRICIAL", "0", "CHR(15)", "CHR( 18 )",
                                          "CHR(27)+\"@\""};
const std::vector<std::string> kLaser = {"LASER", "-1", "CHR(27) + '(s16.67H'", "CHR(27)+\"(s10H\"",
                                         "chr(27)+\"E\""};

TEST_F(PrinterProfileTest, MarkedProfileIsLoaded) {
  profiles({kMatrix, kLaser});
  keys("");
  IMPGER(CARREGAR);
  EXPECT_EQ(sequences(), "\x1b(s16.67H|\x1b(s10H|\x1b" "E");
  EXPECT_EQ(store().table("CONFIMP"), nullptr);  // closed again
  EXPECT_NE(console_->screen().latin1_text(23, 0, 80).find("Instalada a impressora LASER"),
            std::string::npos);
}

TEST_F(PrinterProfileTest, FirstProfileIsTakenWhenNoneIsMarked) {
  std::vector<std::string> laser = kLaser;
  laser[1] = "0";
  profiles({kMatrix, laser});
  keys(" ");
  IMPGER(CARREGAR);
  EXPECT_EQ(sequences(), "\x0f|\x12|\x1b@");
  EXPECT_NE(row_at_wait(0, 23).find("Auto selecionou a impressora MATRICIAL "), std::string::npos)
      << row_at_wait(0, 23);
  const std::vector<std::string> rows = stored();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].substr(0, 13), "MATRICIAL|-1|");
  EXPECT_EQ(rows[1].substr(0, 8), "LASER|0|");
}

TEST_F(PrinterProfileTest, MissingOrUnreadableProfilesLeaveNoSequences) {
  keys(" ");
  IMPGER(CARREGAR);
  EXPECT_EQ(sequences(), "||");
  EXPECT_NE(row_at_wait(0, 23).find("CONFIMP.DBF nao encontrado. Assumiu impressora matricial."),
            std::string::npos);

  // An expression that is not a constant is refused, never evaluated.
  std::vector<std::string> bad = kLaser;
  bad[2] = "CHR(27)+FILE(\"X\")";
  profiles({bad});
  keys(" ");
  IMPGER(CARREGAR);
  EXPECT_EQ(sequences(), "||");
  EXPECT_TRUE(shown("TAM_4 de LASER"));
}

TEST_F(PrinterProfileTest, OperatorChoosesAnotherProfile) {
  profiles({kMatrix, kLaser});
  // The list starts on its first row: Enter there, declined, then again,
  // confirmed.
  keys("<ENTER>N<ENTER>S<ESC>");
  IMPGER(GERENCIAR);
  EXPECT_EQ(sequences(), "\x0f|\x12|\x1b@");
  const std::vector<std::string> rows = stored();
  EXPECT_EQ(rows[0].substr(0, 13), "MATRICIAL|-1|");
  EXPECT_EQ(rows[1].substr(0, 8), "LASER|0|");
  EXPECT_NE(row_at_wait(0, 10).find("   MATRICIAL"), std::string::npos) << row_at_wait(0, 10);
  EXPECT_NE(row_at_wait(0, 11).find("-->LASER"), std::string::npos) << row_at_wait(0, 11);

  std::remove(file("CONFIMP.DBF").c_str());
  keys(" ");
  IMPGER(GERENCIAR);
  EXPECT_NE(row_at_wait(0, 23).find("Arquivo CONFIMP.DBF nao encontrado."), std::string::npos);
}

}  // namespace
}  // namespace kav
