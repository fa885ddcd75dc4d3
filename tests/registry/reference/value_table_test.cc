// The reconciliation of the value table with the procedure catalogue: what
// it changes in S_VPA and what its report says, on small fixtures.
#include <gtest/gtest.h>

#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "reference_fixture.h"
#include "registry/reference/s00vpapa_value_table.h"
#include "shell/toolkit/shell_state.h"
#include "store/creators.h"

namespace kav {
namespace {

class ValueTableTest : public ReferenceTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create_table(*store_, "S_PA", false));
    ASSERT_TRUE(create_table(*store_, "S_VPA", false));
  }

  void Pa(const std::string& competence, const std::string& code, const std::string& total,
          const std::string& financing, const std::string& elective = "N") {
    append("S_PA", {{"PA_CMP", competence}, {"PA_ID", code}, {"PA_TOTAL", total},
                    {"PA_CTF", financing}, {"PA_RUB", "0000"}, {"PA_ELETIVA", elective}});
  }
  void Vpa(const std::string& competence, const std::string& code, const std::string& manager,
           const std::string& type, const std::string& total, const std::string& local = "0",
           const std::string& financing = "", const std::string& sub_type = "") {
    append("S_VPA", {{"VPA_CMP", competence}, {"VPA_PA", code}, {"VPA_MUN", manager},
                     {"VPA_TIPO", type}, {"VPA_TOTAL", total}, {"VPA_SA", local},
                     {"VPA_CTF", financing}, {"VPA_RUB", sub_type}});
  }

  // Runs the reconciliation unattended (the report goes to its file) and
  // answers the report's lines after its header, right-trimmed.
  std::vector<std::string> Reconcile(Reconciliation expected = Reconciliation::kDone) {
    unattended(true);
    run("");
    EXPECT_EQ(S00VPAPA(), expected);
    std::string text;
    EXPECT_TRUE(read_file(dir.file("RVPAXPA." + month_), &text).ok());
    std::vector<std::string> lines;
    for (const std::string& l : text_lines(text)) lines.push_back(rtrim(l));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    EXPECT_GE(lines.size(), 3u);
    if (lines.size() < 3) return lines;
    EXPECT_EQ(lines[0], "CONSISTENCIA ENTRE TABELA DE REFERENCIA (S_PA) E DE VALORES (S_VPA)");
    EXPECT_EQ(lines[1], "COMPETENCIA:" + competence_ + "  GESTAO:" + kManager);
    return std::vector<std::string>(lines.begin() + 3, lines.end());
  }
  void Open(const std::string& competence, const std::string& month) {
    Control(competence);
    competence_ = competence;
    month_ = month;
  }
  std::vector<std::string> Values() {
    return Rows("S_VPA.DBF", {"VPA_PA", "VPA_MUN", "VPA_TIPO", "VPA_TOTAL", "VPA_SA", "VPA_CTF",
                              "VPA_RUB"});
  }

  std::string competence_, month_;
};

TEST_F(ValueTableTest, CorrectsDeletesIncludesAndReports) {
  Open("202304", "ABR");
  Pa("202304", "030101007", "10.00", "06");
  Pa("202304", "030101006", "5.00", "01");
  Pa("202304", "020403018", "45.00", "04");
  Pa("202304", "020201047", "1.85", "06");
  Pa("202304", "030100000", "0.00", "06");  // a grouping code gets no value row
  Vpa("202304", "030101007", kManager, "2", "8.00", "0", "06", "060000");  // MAC below the catalogue
  Vpa("202304", "030101007", kManager, "1", "3.00");   // federal part of a procedure not elective
  Vpa("202304", "099999999", kManager, "2", "5.00");   // not in the catalogue
  Vpa("202304", "030101006", "", "", "7.50");          // without manager
  // Visited after the row above: it must not be passed over when that row's
  // key moves past it.
  Vpa("202304", "030101006", kManager, "1", "1.00");
  Vpa("202210", "030101007", kManager, "1", "3.00");   // another competence: untouched

  EXPECT_EQ(Reconcile(), (std::vector<std::string>{
                             "PROCED.: 030101006: INCLUIDO NO GESTOR 355030 COM TIPO = LOCAL",
                             "GESTOR:355030 PROCED.: 030101006: EXCLUIDO! PARCELA DE VALOR FEDERAL NAO PERMITIDO!",
                             "GESTOR:355030 PROCED.: 030101007: EXCLUIDO! PARCELA DE VALOR FEDERAL NAO PERMITIDO!",
                             "PROCED. MAC: 030101007: VALOR CORRIGIDO DE 8,00 PARA 10,00",
                             "EXCLUIDO 099999999: VALOR: 5,00",
                             "INCLUSAO 020201047: VALOR: 1,85",
                             "INCLUSAO 020403018: VALOR: 45,00",
                             "Fim do comparativo entre tabelas PA e VPA",
                         }));
  EXPECT_EQ(Values(), (std::vector<std::string>{
                          "030101007|355030|2|10.00|0.00|06|060000",
                          "030101006|355030|2|7.50|2.50|01|010000",
                          "030101007|355030|1|3.00|0.00||",
                          "020201047|||1.85|||",
                          "020403018|||45.00|||",
                      }));

  // Again: only the rows the first run added have something to say.
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{
                             "PROCED.: 020201047: INCLUIDO NO GESTOR 355030 COM TIPO = LOCAL",
                             "PROCED.: 020403018: INCLUIDO NO GESTOR 355030 COM TIPO = LOCAL",
                             "Fim do comparativo entre tabelas PA e VPA",
                         }));
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{"Fim do comparativo entre tabelas PA e VPA"}));
}

// A federal part is allowed only for elective procedures, except from
// 202205 to 202302.
TEST_F(ValueTableTest, FederalPartOfProcedureNotElective) {
  const struct {
    const char* competence;
    const char* month;
    const char* elective;
    bool kept;
  } cases[] = {
      {"202304", "ABR", "N", false}, {"202210", "OUT", "N", true}, {"202204", "ABR", "N", false},
      {"202205", "MAI", "N", true},  {"202303", "MAR", "N", false}, {"202304", "ABR", "S", true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string code = "03010100" + std::to_string(i);
    Open(c.competence, c.month);
    Pa(c.competence, code, "10.00", "06", c.elective);
    Vpa(c.competence, code, kManager, "1", "3.00");
    Reconcile();
    bool kept = false;
    for (const std::string& row : Rows("S_VPA.DBF", {"VPA_CMP", "VPA_PA", "VPA_TIPO"}))
      kept = kept || row == std::string(c.competence) + "|" + code + "|1";
    EXPECT_EQ(kept, c.kept) << c.competence << " " << c.elective;
  }
}

TEST_F(ValueTableTest, CorrectionsByFinancing) {
  Open("202304", "ABR");
  Pa("202304", "030101001", "10.00", "06");
  Pa("202304", "030101002", "10.00", "06");
  Pa("202304", "030101003", "45.00", "04");
  Pa("202304", "030101004", "10.00", "06", "S");
  Pa("202304", "030101005", "5.00", "01");
  Vpa("202304", "030101001", kManager, "2", "10.00", "-2.00", "06", "060000");
  Vpa("202304", "030101002", kManager, "2", "10.00", "1.00", "01", "010000");
  Vpa("202304", "030101003", kManager, "2", "40.00", "0", "04", "040000");
  Vpa("202304", "030101004", kManager, "1", "12.00");
  Vpa("202304", "030101005", kManager, "2", "4.00", "0", "01", "010000");
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{
                             "PROCED.: 030101001: VLR CORRIGIDO DE 8,00 PARA 10,00",
                             "PROCED.: 030101002: ALTERADO TIPO DE FINANC.01 PARA 06",
                             "PROCED.: 030101002: ALTERADO SUB TIPO DE FINANC.010000 PARA 060000",
                             "PROCED. FAEC: 030101003: VALOR CORRIGIDO DE 40,00 PARA 45,00",
                             "GESTOR:355030 PROCED.: 030101004: VALOR FEDERAL CORRIGIDO DE 12,00 PARA 10,00",
                             "PROCED. PAB: 030101005: VALOR CORRIGIDO DE 4,00 PARA 5,00",
                             "Fim do comparativo entre tabelas PA e VPA",
                         }));
  EXPECT_EQ(Values(), (std::vector<std::string>{
                          "030101001|355030|2|10.00|0.00|06|060000",
                          "030101002|355030|2|10.00|1.00|06|060000",
                          "030101003|355030|2|45.00|0.00|04|040000",
                          "030101004|355030|1|10.00|0.00||",
                          "030101005|355030|2|5.00|0.00|01|010000",
                      }));
}

TEST_F(ValueTableTest, EarlierCompetences) {
  Open("201505", "MAI");
  Pa("201505", "020403018", "45.00", "04");
  Vpa("201505", "020403018", kManager, "2", "50.00", "5.00", "04", "040000");
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{
                             "PROCED. FAEC: 020403018: VALOR CORRIGIDO DE 50,00 PARA 45,00",
                             "Fim do comparativo entre tabelas PA e VPA",
                         }));
  EXPECT_EQ(Values(), (std::vector<std::string>{"020403018|355030|2|45.00|0.00|04|040000"}));

  Open("200806", "JUN");
  Pa("200806", "021106016", "20.00", "06");
  Pa("200806", "021106099", "20.00", "06");
  Vpa("200806", "021106016", kManager, "2", "24.24");
  Vpa("200806", "021106099", kManager, "2", "18.00");
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{
                             "PROCED.: 021106016: VLR CORRIGIDO DE 24,24 PARA 12,34",
                             "PROCED.: 021106099: VLR CORRIGIDO DE 18,00 PARA 20,00",
                             "Fim do comparativo entre tabelas PA e VPA",
                         }));
  EXPECT_EQ(Rows("S_VPA.DBF", {"VPA_CMP", "VPA_TOTAL", "VPA_MVM"}),
            (std::vector<std::string>{"201505|45.00|", "200806|12.34|200806", "200806|20.00|200806"}));
}

// A row without manager whose local row exists already is not turned into
// a second row of that key.
TEST_F(ValueTableTest, RowWithoutManagerBesideTheLocalRow) {
  Open("202304", "ABR");
  Pa("202304", "030101007", "10.00", "06");
  Vpa("202304", "030101007", "", "", "10.00");
  Vpa("202304", "030101007", kManager, "2", "12.00", "2.00", "06", "060000");
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{
                             "PROCED.: 030101007: EXCLUIDO! JA EXISTE NO GESTOR 355030 COM TIPO = LOCAL",
                             "Fim do comparativo entre tabelas PA e VPA",
                         }));
  EXPECT_EQ(Values(), (std::vector<std::string>{"030101007|355030|2|12.00|2.00|06|060000"}));
}

TEST_F(ValueTableTest, RefusalsAndEsc) {
  Open("202304", "ABR");
  Pa("202304", "030101007", "10.00", "06");
  Vpa("202304", "030101007", kManager, "2", "8.00", "0", "06", "060000");

  // The output choice left with Esc.
  run("<ESC>");
  EXPECT_EQ(S00VPAPA(), Reconciliation::kAbandoned);
  EXPECT_EQ(Values(), (std::vector<std::string>{"030101007|355030|2|8.00|0.00|06|060000"}));

  // Esc during the walk: the report ends cancelled.
  unattended(true);
  run("<INTERRUPT>");
  EXPECT_EQ(S00VPAPA(), Reconciliation::kAbandoned);
  std::string report;
  ASSERT_TRUE(read_file(dir.file("RVPAXPA.ABR"), &report).ok());
  EXPECT_NE(report.find("I M P R E S S A O   C A N C E L A D A"), std::string::npos);

  // The catalogue lacks the competence.
  set("CTR", {{"CTR_MVM", "202305"}});
  run("");
  EXPECT_EQ(S00VPAPA(), Reconciliation::kRefused);
  ASSERT_FALSE(shell().AMENSAGENS.empty());
  EXPECT_NE(shell().AMENSAGENS.back().find("Arquivo de Procedimentos nao tem a competencia atual"),
            std::string::npos);
}

// A value table that cannot be read stays as it is; a missing one is made.
TEST_F(ValueTableTest, ValueTableUnreadableOrMissing) {
  Open("202304", "ABR");
  Pa("202304", "030101007", "10.00", "06");
  ASSERT_TRUE(store_->workspace().CloseAll().ok());
  ASSERT_TRUE(replace_file_contents(dir.file("S_VPA.DBF"), "not a table").ok());
  unattended(true);
  run("");
  EXPECT_EQ(S00VPAPA(), Reconciliation::kRefused);
  std::string bytes;
  ASSERT_TRUE(read_file(dir.file("S_VPA.DBF"), &bytes).ok());
  EXPECT_EQ(bytes, "not a table");

  std::remove(dir.file("S_VPA.DBF").c_str());
  EXPECT_EQ(Reconcile(), (std::vector<std::string>{"INCLUSAO 030101007: VALOR: 10,00",
                                                   "Fim do comparativo entre tabelas PA e VPA"}));
  bool told = false;
  for (const std::string& m : shell().AMENSAGENS)
    told = told || m.find("Sera reconstruida a tabela de valores vigentes") != std::string::npos;
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace kav
