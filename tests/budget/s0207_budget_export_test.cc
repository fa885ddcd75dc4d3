// The budget export screen: the two forms of the file byte for byte, the
// round trip of an import, and what it refuses or cannot write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "budget/budget_file.h"
#include "budget/s0206_budget_import.h"
#include "budget/s0207_budget_export.h"
#include "budget_fixture.h"
#include "test_files.h"

namespace kav {
namespace {

constexpr const char* kA = "2000008";
constexpr const char* kB = "2000016";

class BudgetExportTest : public BudgetTest {
 protected:
  BudgetExportTest() {
    Establishment(kA);
    Establishment(kB);
    Procedure("030110001", kOpen, "10.00", "04");
  }

  // Two rows of A to export, and rows that stay out: an aggregate, another
  // establishment's, another competence's.
  void Budget() {
    const auto row = [](const char* uid, const char* cmp, const char* pa, const char* tpfin,
                        const char* napu, const char* qt, const char* vl, const char* zembra) {
      return Row{{"IPU_UID", uid}, {"IPU_CMP", cmp},   {"IPU_PA", pa},     {"IPU_TPFIN", tpfin},
                 {"IPU_NAPU", napu}, {"IPU_QT_O", qt}, {"IPU_VU_O", "10.00"}, {"IPU_VL_O", vl},
                 {"IPU_ZEMBRA", zembra}};
    };
    Row first = row(kA, kOpen, "030101007", "2", "2", "5", "50.00", "S");
    first.insert(first.end(), {{"IPU_QT_P", "6"}, {"IPU_VL_P", "60.00"}});
    // No financing type: the procedure's ("04") gives "3".
    Row second = row(kA, kOpen, "030110001", " ", "4", "7", "70.00", "S");
    second.insert(second.end(), {{"IPU_QT_P", "2"}, {"IPU_VL_P", "21.00"}, {"IPU_QT_A", "2"},
                                 {"IPU_VL_A", "20.00"}});
    Table("IPU", {first, second, row(kA, kOpen, "030100000", "2", "2", "5", "50.00", "N"),
                  row(kB, kOpen, "030101007", "2", "4", "1", "10.00", "S"),
                  row(kA, "202610", "030101007", "2", "4", "1", "10.00", "S")});
  }

  void Export(const std::string& keys) {
    Run(keys);
    S0207();
  }
};

// The budget fields of the two rows of A, in the file's order.
const std::string kSecond = std::string("202611") + "2000008" + "030110001" + "3" + "4" +
                            "00000007" + "000000000001000" + "000000000007000";
const std::string kFirst = std::string("202611") + "2000008" + "030101007" + "2" + "2" +
                           "00000005" + "000000000001000" + "000000000005000";

TEST_F(BudgetExportTest, BeforeTheGrossValueTheBudgetAloneToAnFpoFile) {
  Budget();
  // Folder, name, A marked, the closing message.
  Export("<ENTER>SAIDA<ENTER><ENTER><F5> ");
  EXPECT_TRUE(Shown("FIM DE EXPORTACAO"));
  EXPECT_EQ(Contents("IMPORTA/SAIDA.FPO"), kSecond + "\r\n" + kFirst + "\r\n");
  EXPECT_FALSE(file_exists("S_UPSL.DBF"));
}

TEST_F(BudgetExportTest, AfterTheGrossValueWithProductionHeaderAndCheck) {
  Control(kOpen, "F", "F");
  Budget();
  Export("<ENTER>SAIDA<ENTER><ENTER><ENTER><F5> ");
  const std::string header = "KAV202611" + std::string("06.05     ") + std::string(123, ' ');
  // Presented 2 for 21.00 (unit 10.50), approved 2 for 20.00; then
  // presented 6 for 60.00 and nothing approved: unit value 0.
  const std::string second = kSecond + "00000002" + "000000000001050" + "000000000002100" +
                             "00000002" + "000000000001000" + "000000000002000" + "1177";
  const std::string first = kFirst + "00000006" + "000000000001000" + "000000000006000" +
                            "00000000" + "000000000000000" + "000000000000000" + "1173";
  EXPECT_EQ(Contents("IMPORTA/SAIDA.IMP"), header + "\r\n" + second + "\r\n" + first + "\r\n");
}

TEST_F(BudgetExportTest, AnImportedRecordComesBackAsItWasRead) {
  Procedure("030101007", kOpen);
  Files(Spec({kA, kB}, {"030101007", "030110001"}));
  Table("IPU");
  Table("VPA");
  Run(kImportFirstFile);
  ASSERT_TRUE(S0206());
  // Both establishments marked.
  Export("<ENTER>VOLTA<ENTER><F10><F5> ");
  std::string expected;
  BudgetFileReader reader(budget_scrambling(kOpen));
  ASSERT_TRUE(reader.Open(file("IMPORTA/ORCAMENTO.IMP")).ok());
  bool budget = false;
  std::string version, record;
  ASSERT_TRUE(reader.ReadHeader(&budget, &version).ok());
  for (;;) {
    BudgetFileReader::Next next;
    ASSERT_TRUE(reader.Read(&next, &record).ok());
    if (next != BudgetFileReader::Next::kRecord) break;
    expected += record.substr(0, 62) + "\r\n";
  }
  EXPECT_EQ(Contents("IMPORTA/VOLTA.FPO"), expected);
}

TEST_F(BudgetExportTest, RefusesTransientStatesAndCompetencesOutOfRange) {
  Budget();
  Control(kOpen, "F", "G");
  Export(" ");
  EXPECT_TRUE(Shown("O VALOR BRUTO ESTA EM PROCESSAMENTO OU FOI INTERROMPIDO (SITUACAO G)."));

  // Six months back is refused; five are taken.
  Control(kOpen, "F", "F");
  Export("<ENTER>SAIDA<ENTER>202605 <ESC>");
  EXPECT_TRUE(Shown("COMPETENCIA INVALIDA: INFORME A ATUAL OU ATE 5 MESES ANTERIORES"));
  EXPECT_FALSE(file_exists("IMPORTA/SAIDA.IMP"));
  Export("<ENTER>SAIDA<ENTER>202606<ENTER><F5> ");
  EXPECT_EQ(Contents("IMPORTA/SAIDA.IMP"),
            "KAV202611" + std::string("06.05     ") + std::string(123, ' ') + "\r\n");
}

TEST_F(BudgetExportTest, FailuresAreToldAndLeaveNoFile) {
  Budget();
  Export("<CTRL+Y>/proc<ENTER>SAIDA<ENTER><ENTER><F5> ");
  EXPECT_TRUE(Shown("FALHA NA CRIACAO DO ARQUIVO! (SAIDA.FPO)"));

  // A folder in the way of the file: the file cannot be created there.
  std::filesystem::create_directory(file("IMPORTA/SAIDA.FPO"));
  Export("<CTRL+Y>IMPORTA<ENTER>SAIDA<ENTER>S<ENTER><F5> ");
  EXPECT_TRUE(Shown("FALHA NA CRIACAO DO ARQUIVO! (SAIDA.FPO)"));
  EXPECT_FALSE(Shown("FIM DE EXPORTACAO"));
  EXPECT_TRUE(std::filesystem::is_directory(file("IMPORTA/SAIDA.FPO")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file("IMPORTA")),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace kav
