// The budget import screen over budget files made by kavfix: the rows it
// writes, what it refuses, the critique, and the values files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "budget/s0206_budget_import.h"
#include "budget_fixture.h"
#include "store/record_checksum.h"
#include "store/store_global.h"
#include "test_files.h"

namespace kav {
namespace {

constexpr const char* kA = "2000008";
constexpr const char* kB = "2000016";

const std::vector<std::string> kIpuFields = {"IPU_CMP", "IPU_UID",  "IPU_TPFIN", "IPU_PA",
                                             "IPU_NAPU", "IPU_QT_O", "IPU_VU_O", "IPU_VL_O",
                                             "IPU_ZEMBRA", "IPU_AUX"};
const std::vector<std::string> kVpaFields = {"VPA_CMP", "VPA_PA",  "VPA_MUN", "VPA_TIPO",
                                             "VPA_SA",  "VPA_SH",  "VPA_SP",  "VPA_TOTAL",
                                             "VPA_CTF", "VPA_RUB", "VPA_MVM"};

class BudgetImportTest : public BudgetTest {
 protected:
  BudgetImportTest() {
    Establishment(kA);
    Establishment(kB);
    // Rows the import must leave alone or replace.
    Table("IPU", {{{"IPU_UID", kA}, {"IPU_CMP", "202610"}, {"IPU_PA", "030101007"},
                   {"IPU_TPFIN", "2"}, {"IPU_NAPU", "4"}, {"IPU_QT_O", "1"}, {"IPU_ZEMBRA", "S"}},
                  {{"IPU_UID", kA}, {"IPU_CMP", kOpen}, {"IPU_PA", "030110001"}, {"IPU_TPFIN", "2"},
                   {"IPU_NAPU", "4"}, {"IPU_QT_O", "99"}, {"IPU_ZEMBRA", "S"}},
                  {{"IPU_UID", kB}, {"IPU_CMP", kOpen}, {"IPU_PA", "030101007"}, {"IPU_TPFIN", "2"},
                   {"IPU_NAPU", "4"}, {"IPU_QT_O", "4"}, {"IPU_VL_O", "40.00"}, {"IPU_ZEMBRA", "S"}}});
    Table("VPA", {{{"VPA_CMP", "202610"}, {"VPA_PA", "030101007"}, {"VPA_MVM", "202610"}},
                  {{"VPA_CMP", kOpen}, {"VPA_PA", "030199999"}, {"VPA_MVM", kOpen}}});
  }

  bool Import(const std::string& keys) {
    Run(keys);
    return S0206();
  }

  std::vector<std::string> Ipu() { return Dump("IPU", kIpuFields); }
  std::vector<std::string> Vpa() { return Dump("VPA", kVpaFields); }
};

TEST_F(BudgetImportTest, ReplacesTheEstablishmentsBudgetAndBuildsTheAggregates) {
  for (const char* pa : {"020201047", "030101007", "030101008", "030106000", "030106006", "030110001"})
    Procedure(pa, kOpen);
  kavfix::BudgetFilesSpec spec;
  spec.establishments = {kA};
  spec.procedures = {{"020201047", "2", "1", 1000, 0},  {"030101007", "2", "2", 1000, 5},
                     {"030101008", "2", "2", 1250, 3},  {"030106000", "2", "4", 1000, 9},
                     {"030106006", "2", "3", 1000, 2},  {"030110001", "2", "9", 1000, 7}};
  Files(spec);
  ASSERT_TRUE(store_->USAR("IPU"));
  RecordChecksum checksum;
  ASSERT_TRUE(RecordChecksum::Bind(*store_->table("IPU"), budget_checksum(), &checksum).ok());
  ASSERT_TRUE(store_->table("IPU")->GoBottom().ok());
  ASSERT_TRUE(checksum.stamp(*store_->table("IPU"), "42").ok());  // B's row

  ASSERT_TRUE(Import(kImportFirstFile));
  EXPECT_TRUE(Shown("FIM DE IMPORTACAO"));
  EXPECT_EQ(Ipu(), (std::vector<std::string>{
                       "202610|2000008|2|030101007|4|1|||S|",
                       // The group's quantity is 0: so is its unit value.
                       "202611|2000008|2|020000000|1|0|0.00|0.00|N|020201047",
                       "202611|2000008|2|020201047|1|0|10.00|0.00|S|",
                       // 87.50 over 8.
                       "202611|2000008|2|030100000|2|8|10.94|87.50|N|030101007",
                       "202611|2000008|2|030101007|2|5|10.00|50.00|S|",
                       "202611|2000008|2|030101008|2|3|12.50|37.50|S|",
                       // The form of organisation is a row of the file: left as it came.
                       "202611|2000008|2|030106000|4|9|10.00|90.00|S|",
                       "202611|2000008|2|030106006|3|2|10.00|20.00|S|",
                       // Level 9 is kept as 4.
                       "202611|2000008|2|030110001|4|7|10.00|70.00|S|",
                       "202611|2000016|2|030101007|4|4||40.00|S|",
                   }));
  // Every row of the file carries a checksum that verifies; aggregates none.
  xbase::Table& ipu = *store_->table("IPU");
  int stamped = 0;
  ASSERT_TRUE(ipu.GoTop().ok());
  for (; !ipu.eof(); (void)ipu.Skip()) {
    const std::string kind(ipu.raw(ipu.field_index("IPU_ZEMBRA")));
    const std::string uid(ipu.raw(ipu.field_index("IPU_UID")));
    const std::string_view stored = ipu.raw(ipu.field_index("IPU_CHKSM"));
    if (kind == "N") {
      EXPECT_EQ(stored, "      ");
    } else if (uid == kA && ipu.raw(ipu.field_index("IPU_CMP")) == kOpen) {
      EXPECT_TRUE(checksum.matches(ipu)) << ipu.raw_record();
      ++stamped;
    }
  }
  EXPECT_EQ(stamped, 6);
  ASSERT_TRUE(ipu.GoBottom().ok());
  EXPECT_EQ(ipu.raw(ipu.field_index("IPU_CHKSM")).substr(0, 2), "42");  // B's own
  EXPECT_TRUE(checksum.matches(ipu));

  // The values file replaced the open competence's values.
  EXPECT_EQ(Vpa(), (std::vector<std::string>{
                       "202610|030101007|||||||||202610",
                       "202611|020201047|355030|2|1.00|0.00|1.00|10.00|06|06|202611",
                       "202611|030101007|355030|2|1.00|0.00|1.00|10.00|06|06|202611",
                       "202611|030101008|355030|2|1.25|0.00|1.25|10.00|06|06|202611",
                       "202611|030106000|355030|2|1.00|0.00|1.00|10.00|06|06|202611",
                       "202611|030106006|355030|2|1.00|0.00|1.00|10.00|06|06|202611",
                       "202611|030110001|355030|2|1.00|0.00|1.00|10.00|06|06|202611",
                   }));
  // The work tables are gone.
  EXPECT_FALSE(file_exists("S_IPUL.DBF"));
  EXPECT_FALSE(file_exists("S_VPAL.DBF"));
}

TEST_F(BudgetImportTest, CorruptedCheckValueLeavesBothTablesAsTheyWere) {
  Procedure("030101007", kOpen);
  kavfix::BudgetFilesSpec spec = Spec({kA}, {"030101007", "030101007", "030101007", "030101007",
                                             "030101007", "030101007"});
  spec.corrupt_line = 6;  // the fifth record
  Files(spec);
  const auto ipu = Ipu();
  const auto vpa = Vpa();
  // The discarded file and the empty result are told; Esc at the folder.
  EXPECT_FALSE(Import("<ENTER><ENTER><F5>  <ESC>"));
  EXPECT_TRUE(Shown("ARQUIVO ORCAMENTO.IMP DESCARTADO: CHECAGEM INVALIDA NA LINHA 6"));
  EXPECT_TRUE(Shown("ARQUIVO(s) SEM ORCAMENTO VALIDO OU VAZIO"));
  EXPECT_FALSE(Shown("FIM DE IMPORTACAO"));
  EXPECT_EQ(Ipu(), ipu);
  EXPECT_EQ(Vpa(), vpa);
}

// A record that stops the reading deep in a large file (read ahead a batch
// of records at a time) is told with its own line.
TEST_F(BudgetImportTest, RecordsDeepInALargeFileAreToldByTheirLine) {
  Procedure("030101007", kOpen);
  kavfix::BudgetFilesSpec large;
  large.establishments = {kA};
  large.procedures = kavfix::synthetic_procedures(5000);
  large.procedures.back().unit_cents = 100000000000000;  // too wide, on the last line
  large.procedures.back().quantity = 0;
  Files(large);
  const auto ipu = Ipu();
  const auto vpa = Vpa();
  EXPECT_FALSE(Import("<ENTER><ENTER><F5> "));
  EXPECT_TRUE(Shown("ARQUIVO ORCAMENTO.IMP LINHA 5001: IPUL_VU_O"));
  EXPECT_EQ(Ipu(), ipu);
  EXPECT_EQ(Vpa(), vpa);

  // A wrong check value: the critique names the line; another file loads.
  large.procedures.back().unit_cents = 1000;
  large.corrupt_line = 4500;
  Files(large);
  kavfix::BudgetFilesSpec small = Spec({kA}, {"030101007"});
  small.name = "BOM";
  small.values_file = false;
  Files(small);
  ASSERT_TRUE(Import("<ENTER><ENTER><DOWN><ENTER><F5>R<ENTER> "));
  EXPECT_NE(Contents("R0206IPT.NOV").find("CHECAGEM INVALIDA NA LINHA 4500, ARQUIVO DESCARTADO"),
            std::string::npos)
      << Contents("R0206IPT.NOV");
}

// Rewrites the header line of the values file.
void values_header(const std::string& path, const std::string& header) {
  std::string text = read(path);
  text.replace(0, text.find('\r'), header);
  write(path, text);
}

// A line of the values file from 201208, with its end: competence,
// procedure, identifier, municipality, zero flag, type, three supplements,
// financing, rubric.
std::string values_line(const char* cmp, const char* pa, const char* type, const char* sa,
                        const char* sp, const std::string& rubric) {
  return std::string(cmp) + pa + "1" + "355030" + "0" + type + sa + "00000000" + sp + "06" + rubric +
         "\r\n";
}

TEST_F(BudgetImportTest, RefusedFilesChangeNothing) {
  Procedure("030101007", kOpen);
  const struct {
    const char* version;        // of the budget file
    bool values_file;
    const char* values_header;  // written over the values file's header; "" keeps it
    int64_t unit_cents;
    const char* message;
  } cases[] = {
      {"03.10", false, "", 1000, "ARQUIVO ORCAMENTO.IMP, NAO FOI GERADO PELO ZEMBRA."},
      {"02.90", true, "", 1000, "IMPORTA/ORCAMENTO.IMP, NAO FOI GERADO PELO ZEMBRA. VERSAO 03.00"},
      {"03.10", true, "2026100310", 1000, "IMPORTA/ORCAMENTO.IMP, NAO POSSUI O MOVIMENTO ATUAL!"},
      {"03.10", true, "2026110290", 1000,
       "Valores_202611.VTP, NAO FOI GERADO PELO ZEMBRA. VERSAO 03.00"},
      // A unit value of a thousand billion reais does not fit the table.
      {"03.10", true, "", 100000000000000, "ARQUIVO ORCAMENTO.IMP LINHA 2: IPUL_VU_O"},
  };
  const auto ipu = Ipu();
  const auto vpa = Vpa();
  for (const auto& c : cases) {
    kavfix::BudgetFilesSpec spec = Spec({kA}, {"030101007"});
    spec.version = c.version;
    spec.values_file = c.values_file;
    spec.procedures[0].unit_cents = c.unit_cents;
    spec.procedures[0].quantity = 0;
    Files(spec);
    if (*c.values_header) values_header(file("IMPORTA/Valores_202611.VTP"), c.values_header);
    EXPECT_FALSE(Import("<ENTER><ENTER><F5> ")) << c.message;
    EXPECT_TRUE(Shown(c.message)) << c.message;
    EXPECT_EQ(Ipu(), ipu) << c.message;
    EXPECT_EQ(Vpa(), vpa) << c.message;
  }
}

TEST_F(BudgetImportTest, CritiqueListsDroppedRowsAndDiscardedFiles) {
  Establishment("2000032", "D");
  Procedure("030101007", kOpen);
  const std::vector<std::string> both = {"030101007", "030199999"};
  Files(Spec({kA, "2000024", "2000032"}, both));
  kavfix::BudgetFilesSpec earlier = Spec({kA}, {"030101007"});
  earlier.name = "ANTERIOR";
  earlier.competence = "202610";
  earlier.values_file = false;
  Files(earlier);
  kavfix::BudgetFilesSpec broken = Spec({kA}, {"030101007"});
  broken.name = "QUEBRADO";
  broken.values_file = false;
  broken.corrupt_line = 2;
  Files(broken);

  ASSERT_TRUE(Import("<ENTER><ENTER><DOWN><ENTER><DOWN><ENTER><F5>R<ENTER> "));
  const std::string report = Contents("R0206IPT.NOV");
  // The quantity of establishment e and procedure p, right-aligned in 7.
  const auto q = [](size_t e, size_t p) {
    const std::string n = std::to_string(kavfix::budget_quantity(e, p));
    return std::string(7 - n.size(), ' ') + n + " ";
  };
  const std::string q1 = q(0, 0), qc = q(1, 0), qd = q(2, 0), qp = q(0, 1);
  for (const std::string& line : {
           std::string("UNIDADE  COMPET. PROCED. QTD.ORC ARQUIVO      OCORRENCIA\r\n"),
           "2000008  11/2026 030101007 " + q1 + "QUEBRADO.IMP CHECAGEM INVALIDA NA LINHA 2, ARQUIVO DESCARTADO\r\n",
           "2000008  10/2026 030101007 " + q1 + "ANTERIOR.IMP MOVIMENTO DIFERE DA ATUAL\r\n",
           "2000008  11/2026 030199999 " + qp + "ORCAMENTO.IMP PROCEDIMENTO NAO ENCONTRADO\r\n",
           "2000024  11/2026 030101007 " + qc + "ORCAMENTO.IMP CNES NAO ENCONTRADO\r\n",
           "2000032  11/2026 030101007 " + qd + "ORCAMENTO.IMP CNES DESATIVADO\r\n",
           std::string("Totais \r\n Erro  Correto Lidos\r\n    5        1     7\r\n")})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  // The one correct row is loaded.
  EXPECT_EQ(Dump("IPU", {"IPU_CMP", "IPU_UID", "IPU_PA"}),
            (std::vector<std::string>{"202610|2000008|030101007", "202611|2000008|030101007",
                                      "202611|2000016|030101007"}));
}

// A file cut inside a record is left out whole and named, never loaded in
// part: alone it leaves nothing to import; beside a good file the critique
// names its line.
TEST_F(BudgetImportTest, CutRecordLeavesItsFileOut) {
  Procedure("030101007", kOpen);
  Procedure("030101008", kOpen);
  Files(Spec({kB}, {"030101007", "030101008"}));
  const std::string path = file("IMPORTA/ORCAMENTO.IMP");
  write(path, read(path).substr(0, 2 * 144 + 100));  // inside line 3
  const auto ipu = Ipu();
  const auto vpa = Vpa();
  EXPECT_FALSE(Import("<ENTER><ENTER><F5>  <ESC>"));
  // Told in a box, the line number wrapped to the box's next line.
  EXPECT_TRUE(Shown("ARQUIVO ORCAMENTO.IMP DESCARTADO: REGISTRO INCOMPLETO NA"));
  EXPECT_TRUE(Shown("LINHA 3"));
  EXPECT_TRUE(Shown("ARQUIVO(s) SEM ORCAMENTO VALIDO OU VAZIO"));
  EXPECT_FALSE(Shown("FIM DE IMPORTACAO"));
  EXPECT_EQ(Ipu(), ipu);
  EXPECT_EQ(Vpa(), vpa);

  kavfix::BudgetFilesSpec good = Spec({kA}, {"030101007"});
  good.name = "BOM";
  good.values_file = false;
  Files(good);
  ASSERT_TRUE(Import("<ENTER><ENTER><DOWN><ENTER><F5>R<ENTER> "));
  const std::string report = Contents("R0206IPT.NOV");
  ASSERT_EQ(kavfix::budget_quantity(0, 1), 14);
  EXPECT_NE(report.find("2000016  11/2026 030101008      14 ORCAMENTO.IMP REGISTRO INCOMPLETO NA LINHA 3, "
                        "ARQUIVO DESCARTADO\r\n"),
            std::string::npos)
      << report;
  // B keeps the budget it had.
  EXPECT_EQ(Dump("IPU", {"IPU_CMP", "IPU_UID", "IPU_PA", "IPU_QT_O"}),
            (std::vector<std::string>{"202610|2000008|030101007|1", "202611|2000008|030101007|1",
                                      "202611|2000016|030101007|4"}));
}

// Rows of one establishment, competence, financing type and procedure are
// one budget row: the first read is taken, the others are findings.
TEST_F(BudgetImportTest, ARepeatedKeyIsTakenOnce) {
  Procedure("030101007", kOpen);
  kavfix::BudgetFilesSpec spec = Spec({kA}, {"030101007", "030101007", "030101007"});
  for (int i = 0; i < 3; ++i) spec.procedures[size_t(i)].quantity = 5 + i;
  Files(spec);
  ASSERT_TRUE(Import(kImportFirstFile));
  EXPECT_EQ(Dump("IPU", {"IPU_CMP", "IPU_UID", "IPU_PA", "IPU_QT_O"}),
            (std::vector<std::string>{"202610|2000008|030101007|1", "202611|2000008|030101007|5",
                                      "202611|2000016|030101007|4"}));
  const std::string report = Contents("R0206IPT.NOV");
  for (const char* line : {"2000008  11/2026 030101007       6 ORCAMENTO.IMP REGISTRO REPETIDO\r\n",
                           "2000008  11/2026 030101007       7 ORCAMENTO.IMP REGISTRO REPETIDO\r\n",
                           "    2        1     3\r\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// A values line with letters in an amount, a control character or text
// past its layout is not loaded; the critique names it by its line.
TEST_F(BudgetImportTest, ValuesLinesThatAreNotValuesAreRefusedAndNamed) {
  Procedure("030101007", kOpen);
  Procedure("030101008", kOpen);
  Files(Spec({kA}, {"030101007"}));
  std::string longer = values_line(kOpen, "030101008", "2", "00000100", "00000100", "060000");
  longer.insert(longer.size() - 2, "XYZ");
  write(file("IMPORTA/Valores_202611.VTP"),
        "2026110310     \r\n" + values_line(kOpen, "030101007", "2", "00000100", "00000100", "060000") +
            values_line(kOpen, "030101008", "2", "0000A100", "00000100", "060000") +
            values_line(kOpen, "030101008", "2", "00000100", "00000100", std::string("06\0" "000", 6)) +
            longer +
            // Blanks around the digits are fine.
            values_line(kOpen, "030101008", "2", "     300", "00000100", "060000"));
  ASSERT_TRUE(Import(kImportFirstFile));
  EXPECT_EQ(Vpa(), (std::vector<std::string>{
                       "202610|030101007|||||||||202610",
                       "202611|030101007|355030|2|1.00|0.00|1.00|10.00|06|06|202611",
                       "202611|030101008|355030|2|3.00|0.00|1.00|10.00|06|06|202611",
                   }));
  const std::string report = Contents("R0206IPT.NOV");
  for (const char* line : {
           "         11/2026 030101008         Valores_202611.VTP LINHA 3 COM VALOR NAO NUMERICO, RECUSADA\r\n",
           "Valores_202611.VTP LINHA 4 COM CARACTERE DE CONTROLE, RECUSADA\r\n",
           "Valores_202611.VTP LINHA 5 COM MAIS DE 56 CARACTERES, RECUSADA\r\n",
           "    3        1     1\r\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// What cannot be opened or read to its end refuses the import with the
// file and, past a line's bound, the line; nothing changes.
TEST_F(BudgetImportTest, UnreadableInputsAreRefusedByFileAndLine) {
  Procedure("030101007", kOpen);
  const std::string budget = file("IMPORTA/ORCAMENTO.IMP");
  const std::string values = file("IMPORTA/Valores_202611.VTP");
  const auto device = [&](const char* target) {
    std::filesystem::remove(values);
    std::filesystem::create_symlink(target, values);
  };
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::vector<std::string> told;
  } cases[] = {
      {"fifo",
       [&] {
         std::filesystem::remove(values);
         ASSERT_EQ(mkfifo(values.c_str(), 0644), 0);
       },
       {"IMPORTA/Valores_202611.VTP - ERRO DE ABERTURA", "arquivo comum"}},
      {"device", [&] { device("/dev/zero"); },
       {"IMPORTA/Valores_202611.VTP - ERRO DE ABERTURA", "arquivo comum"}},
      {"budget line past the record",
       [&] {
         std::string text = read(budget);
         text.erase(2 * 144 - 2, 2);  // lines 2 and 3 joined
         write(budget, text);
       },
       {"IMPORTA/ORCAMENTO.IMP - ERRO DE LEITURA : LINHA 2", "COM MAIS DE 142 CARACTERES"}},
      {"values line past the bound",
       [&] {
         std::string text = read(values);
         text.insert(15, std::string(300, ' '));
         write(values, text);
       },
       {"IMPORTA/Valores_202611.VTP - ERRO DE LEITURA", "1 COM MAIS DE 256 CARACTERES"}},
  };
  const auto ipu = Ipu();
  const auto vpa = Vpa();
  for (const auto& c : cases) {
    Files(Spec({kA}, {"030101007", "030101007"}));
    c.spoil();
    EXPECT_FALSE(Import("<ENTER><ENTER><F5> ")) << c.name;
    for (const std::string& t : c.told) EXPECT_TRUE(Shown(t)) << c.name << ": " << t;
    EXPECT_FALSE(Shown("FIM DE IMPORTACAO")) << c.name;
    EXPECT_EQ(Ipu(), ipu) << c.name;
    EXPECT_EQ(Vpa(), vpa) << c.name;
  }
}

TEST_F(BudgetImportTest, NothingLeftAfterTheCritique) {
  Procedure("030101007", kOpen);
  Files(Spec({"2000024"}, {"030101007"}));
  const auto ipu = Ipu();
  EXPECT_FALSE(Import("<ENTER><ENTER><F5>R<ENTER> "));
  EXPECT_TRUE(Shown("NADA A IMPORTAR, VEJA A LISTAGEM DA CRITICA"));
  EXPECT_EQ(Ipu(), ipu);
}

TEST_F(BudgetImportTest, RefusedAfterTheGrossValue) {
  Control(kOpen, "F", "F");
  EXPECT_FALSE(Import(" "));
  EXPECT_TRUE(Shown("O VALOR BRUTO JA FOI PROCESSADO."));
  EXPECT_TRUE(Shown("SE NECESSARIO, RETORNE BACKUP DE ANTES DO VALOR BRUTO"));
}

TEST_F(BudgetImportTest, BeforeAugust2012TheValuesFileHasTheOldLayout) {
  // Files of 2012 are scrambled by position shift and come with NAME.VPA.
  Control("201201");
  Procedure("030101007", "201201");
  Table("VPA", {{{"VPA_CMP", "201201"}, {"VPA_PA", "030101008"}, {"VPA_MVM", "201201"}}});
  kavfix::BudgetFilesSpec spec = Spec({kA}, {"030101007"});
  spec.competence = "201201";
  Files(spec);
  ASSERT_TRUE(file_exists("IMPORTA/ORCAMENTO.VPA"));
  ASSERT_TRUE(Import(kImportFirstFile));
  EXPECT_EQ(Dump("IPU", {"IPU_CMP", "IPU_UID", "IPU_PA", "IPU_VL_O"}).at(0),
            "201201|2000008|030101007|" + std::to_string(kavfix::budget_quantity(0, 0) * 10) + ".00");
  EXPECT_EQ(Vpa().at(0), "201201|030101007|||9.00|0.00|1.00|10.00|||201201");
}

TEST_F(BudgetImportTest, December2012MergesTheEarlierFederalValues) {
  Control("201212");
  Procedure("030101007", "201212", "10.00");
  Procedure("030101007", "201210", "8.00");
  Procedure("030101008", "201211", "7.00");
  // Made in an earlier movement: left as it is.
  Table("VPA", {{{"VPA_CMP", "201211"}, {"VPA_PA", "030101008"}, {"VPA_MUN", "355030"},
                 {"VPA_TIPO", "1"}, {"VPA_SA", "5.00"}, {"VPA_MVM", "201211"}}});
  kavfix::BudgetFilesSpec spec = Spec({kA}, {"030101007"});
  spec.competence = "201212";
  Files(spec);
  write(file("IMPORTA/Valores_201212.VTP"),
        "2012120310     \r\n" + values_line("201212", "030101007", "2", "00000100", "00000100", "060000") +
            values_line("201210", "030101007", "1", "00000200", "00000000", "061234") +
            values_line("201211", "030101008", "1", "00000300", "00000000", "060000"));
  ASSERT_TRUE(Import(kImportFirstFile));
  const auto vpa = Vpa();
  EXPECT_EQ(std::vector<std::string>(vpa.begin(), vpa.begin() + 3),
            (std::vector<std::string>{
                // Missing: made, its supplements from the line, the total
                // the catalogue's of October plus the state supplement.
                "201210|030101007|355030|1|2.00|0.00|0.00|10.00|06|061234|201212",
                "201211|030101008|355030|1|5.00||||||201211",
                "201212|030101007|355030|2|1.00|0.00|1.00|10.00|06|06|201212",
            }));
}

}  // namespace
}  // namespace kav
