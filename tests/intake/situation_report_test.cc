// The production situation of an establishment (S05070A) in the report
// R0507IPT: the situation of a line by its flags, the listing against
// golden files, the only-errors listing, a unit without lines, page breaks
// and Esc.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "golden.h"
#include "intake/situation/line_situation.h"
#include "intake/situation/s05070a_unit_situation.h"
#include "lookup_fixture.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

// Flags in family order: PAM ATI CAR FET CID QTD ERR.
LineFlags Flags(const std::string& seven) {
  LineFlags f{};
  for (size_t i = 0; i < LineFlags::kFamilies; ++i) f.flag[i] = seven.at(i);
  return f;
}

struct SituationCase {
  const char* flags;
  bool open;
  std::vector<std::string> texts;
  bool error;  // listed by the only-errors listings
};

TEST(LineSituation, TextsAndTheOnlyErrorsFilter) {
  const SituationCase cases[] = {
      {"0000000", true, {"SEM ERROS"}, false},
      {"0000   ", true, {"SEM ERROS"}, false},  // a BPA-C line: no CID flag; unset ones
      {"5002000",
       true,
       {"PROCED.NAO ADMITIDO PARA O CBO", "IDADE INCOMPATIVEL COM PROCEDIMENTO"},
       true},
      {"0100010", true, {"CBO NAO CADASTRADO NO CNES", "QUANTIDADE ZERADA"}, true},
      {"001000a",
       true,
       {"CARATER DE ATENDIMENTO OBRIGATORIO", "EXCEDE QTD.MAXIMA DO PROCED. POR PACIENTE/COMP"},
       true},
      // A CID verdict keeps the line out of the valuation: it is an error.
      {"0000200", true, {"CID NAO COMPATIVEL COM O PROCEDIMENTO"}, true},
      {" 000000", true, {"ERRO DESCONHECIDO : PAM"}, true},
      // Budget verdicts of a valued movement.
      {"00000K0", false, {"APROVADO TOTALMENTE"}, false},
      {"00000N ", false, {"NAO APROVADO (ULTRAPASSOU TETO FISICO)"}, false},
      {"00000 0", false, {"SEM ERRO"}, false},
      {"00000P0", false, {"PROCEDIMENTO SEM ORCAMENTO"}, false},
      {"00000Q0", false, {"PROCEDIMENTO SEM VALOR UNITARIO"}, false},
      {"30000K0", false, {"PROCED.EXIGE SERV./CLASS. NAO CADAST. NO CNES"}, true},
  };
  for (const SituationCase& c : cases) {
    EXPECT_EQ(situation_texts(Flags(c.flags), c.open), c.texts) << c.flags;
    EXPECT_EQ(listed_as_error(Flags(c.flags)), c.error) << c.flags;
  }
  EXPECT_TRUE(competence_open("A"));
  EXPECT_TRUE(competence_open("I"));
  EXPECT_FALSE(competence_open("F"));
}

constexpr const char* kUnit = "2077485";
constexpr const char* kOther = "2077477";
constexpr const char* kTitle = "SITUACAO DA PRODUCAO DOS ESTABEL.CONTIDOS NA IMPORTACAO";

class SituationReportTest : public LookupTest {
 protected:
  void SetUp() override {
    Settings();
    ASSERT_TRUE(create_table(*store_, "S_CTR", false));
    ASSERT_TRUE(set_control_field("CTR", "CTR_MVM", "202401"));
    ASSERT_TRUE(set_control_field("CTR", "CTR_CRD", "A"));
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_NMFN", "POSTO DE SAÚDE CENTRO"}},
                  {{"UPS_ID", kOther}, {"UPS_NMFN", "AMBULATÓRIO NORTE"}}});
    Table("PRD");
    Table("BPI");
  }

  // The header data and versions the page headers show.
  void Settings() {
    shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
    shell().DEF_TAB_VER = "202401a";
    shell().LCREDAUTO = true;  // the report goes to its file without a question
  }

  // Sets the flag fields of `alias` from `seven` (family order; BPA-C
  // lines have no CID flag).
  static Row FlagFields(const std::string& alias, const std::string& seven) {
    static const char* suffixes[] = {"FLPA", "FLCBO", "FLCA", "FLIDA", "FLCID", "FLQT", "FLER"};
    Row row;
    for (size_t i = 0; i < 7; ++i)
      if (alias == "BPI" || i != 4)
        row.emplace_back(alias + "_" + suffixes[i], std::string(1, seven[i]));
    return row;
  }

  void Prd(const std::string& unit, const std::string& sheet, const std::string& seq,
           const std::string& procedure, const std::string& flags, Row extra = {}) {
    Row row = {{"PRD_UID", unit},     {"PRD_CMP", "202401"}, {"PRD_MVM", "202401"},
               {"PRD_FLH", sheet},    {"PRD_SEQ", seq},      {"PRD_PA", procedure},
               {"PRD_CBO", "225125"}, {"PRD_IDADE", "34"},   {"PRD_QT_P", "12"}};
    for (const auto& f : FlagFields("PRD", flags)) row.push_back(f);
    Table("PRD", {Changed(row, extra)});
  }

  void Bpi(const std::string& unit, const std::string& cns, const std::string& sheet,
           const std::string& seq, const std::string& flags, Row extra = {}) {
    Row row = {{"BPI_UID", unit},   {"BPI_CMP", "202401"},    {"BPI_MVM", "202401"},
               {"BPI_CNSMED", cns}, {"BPI_CBO", "225142"},    {"BPI_FLH", sheet},
               {"BPI_SEQ", seq},    {"BPI_PA", "0301010072"}, {"BPI_SRV", "135"},
               {"BPI_CSF", "002"},  {"BPI_QT_P", "1"}};
    for (const auto& f : FlagFields("BPI", flags)) row.push_back(f);
    Table("BPI", {Changed(row, extra)});
  }

  // Two establishments: clean lines, lines with flags of each family, and
  // lines that are not of the listing (another movement, gathered lines).
  void Production() {
    Prd(kUnit, "001", "01", "0301010064", "0000000");
    Prd(kUnit, "001", "02", "0301010080", "5002000");
    Prd(kUnit, "001", "03", "0214010015", "0100010");
    Prd(kUnit, "002", "01", "0301010064", "0000007");
    Prd(kUnit, "002", "02", "0301010064", "0000000", {{"PRD_MVM", "202312"}});
    Prd(kUnit, "002", "03", "0301010064", "0000000", {{"PRD_INSRG", "BPI"}});
    Prd(kOther, "001", "01", "0301010064", "0000000");
    Bpi(kUnit, "700000000000001", "001", "01", "0000000");
    Bpi(kUnit, "700000000000001", "001", "02", "0000200");
    Bpi(kUnit, "700000000000001", "001", "03", "0010000");
    Bpi(kUnit, "700000000000002", "004", "01", "000000F");
    Bpi(kUnit, "700000000000002", "004", "02", "0000000", {{"BPI_MVM", "202312"}});
  }

  // The situation of `units`, one after the other, in the report R0507IPT.
  // Answers whether the operator escaped.
  bool Report(const std::vector<std::string>& units, bool only_errors, int page_lines = 0) {
    EXPECT_TRUE(OPTA_SAIDA(ESCOLHER, "R0507IPT"));
    if (page_lines > 0) shell().MAXLINPAG = page_lines;
    for (const std::string& unit : units)
      if (S05070A(only_errors, unit, kTitle)) return true;
    EXPECT_TRUE(OPTA_SAIDA(FECHAR));
    return false;
  }

  std::string Written() {
    std::string text;
    EXPECT_TRUE(read_file(file("R0507IPT.JAN"), &text).ok());
    return text;
  }

  void ExpectGolden(const std::string& name) { expect_golden(Written(), "tests/intake/golden", name); }
};

TEST_F(SituationReportTest, ListsTheLinesOfEachUnitWithTheirSituation) {
  Production();
  EXPECT_FALSE(Report({kUnit, kOther, "2000001"}, false));
  ExpectGolden("r0507ipt_situacao.txt");
}

TEST_F(SituationReportTest, OnlyErrorsLeavesCleanLinesAndUnitsOut) {
  Production();
  EXPECT_FALSE(Report({kUnit, kOther, "2000001"}, true));
  ExpectGolden("r0507ipt_apenas_erros.txt");
}

// A short page: the group goes on under the header of the next page, and
// a line's texts are never split between pages.
TEST_F(SituationReportTest, PagesBreakBeforeALineThatDoesNotFit) {
  for (int i = 1; i <= 4; ++i)
    Prd(kUnit, "001", "0" + std::to_string(i), "0301010080", i == 3 ? "5002000" : "0000000");
  EXPECT_FALSE(Report({kUnit}, false, 11));
  ExpectGolden("r0507ipt_paginas.txt");
}

TEST_F(SituationReportTest, EscEndsTheReportAtTheLine) {
  Production();
  Keys("<INTERRUPT>");
  Settings();
  EXPECT_TRUE(Report({kUnit, kOther}, false));
  EXPECT_EQ(open_report(), nullptr);
  const std::string text = Written();
  EXPECT_NE(text.find("030101006-4"), std::string::npos);
  EXPECT_EQ(text.find("030101008-0"), std::string::npos);
  EXPECT_EQ(text.find(kOther), std::string::npos);
  EXPECT_NE(text.find(" I M P R E S S A O   C A N C E L A D A "), std::string::npos);
  ASSERT_FALSE(shell().AMENSAGENS.empty());
  EXPECT_NE(shell().AMENSAGENS.back().find("IMPRESSAO CANCELADA."), std::string::npos);
}

// An Esc waiting when a unit has nothing to list still ends the report.
TEST_F(SituationReportTest, EscAfterAUnitWithoutLines) {
  Keys("<INTERRUPT>");
  Settings();
  EXPECT_TRUE(Report({"2000001", kUnit}, false));
  const std::string text = Written();
  EXPECT_NE(text.find("*** NENHUM BOLETIM DE PRODUCAO PARA A UNIDADE 2000001***"),
            std::string::npos);
  EXPECT_EQ(text.find(kUnit), std::string::npos);
}

// Once valued, a line without occurrences shows its budget verdict, and the
// lines the valuation gathered into PRD are not listed again.
TEST_F(SituationReportTest, ValuedMovementShowsTheBudgetVerdict) {
  ASSERT_TRUE(set_control_field("CTR", "CTR_CRD", "F"));
  Prd(kUnit, "001", "01", "0301010064", "00000K0", {{"PRD_INSRG", "BPC"}});
  Prd(kUnit, "001", "02", "0301010064", "00000K0", {{"PRD_INSRG", "BPI"}});
  Prd(kUnit, "001", "03", "0301010064", "00000K0",
      {{"PRD_INSRG", "APA"}, {"PRD_APANUM", "3524100000011"}});
  EXPECT_FALSE(Report({kUnit}, false));
  int lines = 0;
  for (const std::string& l : text_lines(Written()))
    lines += l.find("030101006-4") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_NE(Written().find("APROVADO TOTALMENTE"), std::string::npos);
}

// The caller's tables stand where they stood.
TEST_F(SituationReportTest, TablesKeepTheirOrderAndRecord) {
  Production();
  xbase::Table* prd = store().table("PRD");
  ASSERT_TRUE(prd->SetOrder(2).ok());
  ASSERT_TRUE(prd->GoTo(3).ok());
  EXPECT_FALSE(Report({kUnit}, false));
  EXPECT_EQ(prd->order(), 2);
  EXPECT_EQ(prd->recno(), 3u);
}

}  // namespace
}  // namespace kav
