// The APAC print (S05700B) and the APACs of a unit (S057000) in the report
// R0570IPT: the situation of an APAC line by its flags, the kind-of-care
// fields, the listing against a golden file, the only-errors listing, page
// breaks inside the lines, an APAC without lines and Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "golden.h"
#include "intake/situation/apac_care_fields.h"
#include "intake/situation/line_situation.h"
#include "intake/situation/s057000_unit_apacs.h"
#include "intake/situation/s05700b_apac_print.h"
#include "lookup_fixture.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

// APAC flags in family order: PAM ATI QTD ERR.
LineFlags ApacFlags(const std::string& four) {
  LineFlags f{};
  f.flag.fill(' ');
  f.kind = LineKind::kApac;
  for (size_t i = 0; i < 4; ++i) f.flag[i] = four.at(i);
  return f;
}

struct ApacSituationCase {
  const char* flags;
  bool open;
  std::vector<std::string> texts;
  bool error;
};

TEST(ApacLineSituation, TextsAndTheOnlyErrorsFilter) {
  const ApacSituationCase cases[] = {
      {"0000", true, {"SEM ERROS"}, false},
      {"00 0", true, {"SEM ERROS"}, false},
      {"5000", true, {"PROCED.NAO ADMITIDO PARA O CBO"}, true},
      {"0110", true, {"CBO NAO CADASTRADO NO CNES", "QUANTIDADE ZERADA"}, true},
      {"0009", true, {"DUPLICIDADE DE SEQUENCIA DE PRODUCAO"}, true},
      // Statuses of no budget or unit value tell nothing on an APAC line.
      {"00P0", true, {"SEM ERROS"}, false},
      {"00V0", true, {"SEM ERROS"}, false},
      {"00K0", false, {"APROVADO TOTALMENTE"}, false},
      {"00Q0", false, {"PROCEDIMENTO SEM VALOR UNITARIO"}, false},
      {" 000", true, {"ERRO DESCONHECIDO : PAM"}, true},
  };
  for (const ApacSituationCase& c : cases) {
    EXPECT_EQ(situation_texts(ApacFlags(c.flags), c.open), c.texts) << c.flags;
    EXPECT_EQ(listed_as_error(ApacFlags(c.flags)), c.error) << c.flags;
  }
}

// A variable part of 141 characters with `parts` placed at their positions.
std::string Varia(std::vector<std::pair<int, std::string>> parts) {
  std::string v(141, ' ');
  for (const auto& [at, text] : parts) v.replace(at - 1, text.size(), text);
  return v;
}

TEST(ApacCareFields, EachKindOfCareHasItsLayout) {
  const std::string oncology =
      Varia({{1, "3"}, {2, "C509"}, {7, "2"}, {10, "20231115"}, {56, "2024011"}, {75, "C500"}});
  const std::vector<std::string> texts = care_field_texts("03", "202401", oncology);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "CID Topogr.: C509");
  EXPECT_EQ(texts[2], "Estadio: 2");
  EXPECT_EQ(texts[4], "Dt.Diagnostico: 15/11/2023");
  // A date that is not a day shows as stored; units follow only values.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Dt.Inicio Trat.: 2024011"), texts.end());
  EXPECT_EQ(care_field_texts("01", "202401", Varia({{2, "172"}, {5, "080"}}))[0], "Altura: 172 cm");
  EXPECT_EQ(care_field_texts("01", "202401", Varia({}))[0], "Altura: ");
  // The urology layout changed in 201304; kinds without a layout show the CIDs.
  EXPECT_NE(care_fields("05", "201303").size(), care_fields("05", "201304").size());
  EXPECT_EQ(care_field_texts("00", "202401", Varia({{2, "N180"}})),
            (std::vector<std::string>{"CID Princ.: N180", "CID Secund.: "}));
  // A short variable part reads as blank past its end.
  EXPECT_EQ(care_field_texts("08", "202401", "RS").front(), "Transplantado: S");
}

constexpr const char* kUnit = "2077485";
constexpr const char* kOther = "2077477";

class ApacPrintTest : public LookupTest {
 protected:
  void SetUp() override {
    Settings();
    ASSERT_TRUE(create_table(*store_, "S_CTR", false));
    ASSERT_TRUE(set_control_field("CTR", "CTR_MVM", "202401"));
    ASSERT_TRUE(set_control_field("CTR", "CTR_CRD", "A"));
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_NMFN", "HOSPITAL DE CLÍNICAS"}, {"UPS_RS", "007"}},
                  {{"UPS_ID", kOther}, {"UPS_NMFN", "CLÍNICA NORTE"}, {"UPS_RS", "008"}}});
    Cdn({{"11", "007", "REGIAO CENTRO"},
         {"53", "01", "ELETIVO"},
         {"06", "135002", "RADIOTERAPIA"},
         {"30", "21", "ALTA"},
         {"54", "01", "BRANCA"},
         {"61", "081", "RUA"}});
    Table("PA",
          {{{"PA_CMP", "202401"}, {"PA_ID", "030401001"}, {"PA_DC", "RADIOTERAPIA DE MAMA"}}});
    Table("APA");
    Table("PAP");
  }

  void Settings() {
    shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
    shell().DEF_TAB_VER = "202401a";
    shell().LCREDAUTO = true;
  }

  void Apac(const std::string& unit, const std::string& number, Row extra = {}) {
    Row row = {{"APA_UID", unit},
               {"APA_NUM", number},
               {"APA_CMP", "202401"},
               {"APA_MVM", "202401"},
               {"APA_DTINIC", "20240101"},
               {"APA_DTFIM", "20240331"},
               {"APA_TPATEN", "03"},
               {"APA_TPAPAC", "1"},
               {"APA_NMPCN", "JOSE DA SILVA"},
               {"APA_MAEPCN", "MARIA DA SILVA"},
               {"APA_UFPCN", "010"},
               {"APA_NOMERE", "ANA DA SILVA"},
               {"APA_SEXPCN", "M"},
               {"APA_DTNASC", "19700215"},
               {"APA_MUNPCN", "355030"},
               {"APA_CEPPCN", "01001000"},
               {"APA_CDLOGR", "081"},
               {"APA_LOGPCN", "RUA DAS FLORES"},
               {"APA_NUMPCN", "100"},
               {"APA_CPLPCN", "APTO 1"},
               {"APA_BAIRRO", "CENTRO"},
               {"APA_DDD", "11"},
               {"APA_TEL", "33334444"},
               {"APA_EMAIL", "jose@example.org"},
               {"APA_RACA", "01"},
               {"APA_ETNIA", "    "},
               {"APA_FNTORC", "01"},
               {"APA_CODSOL", kUnit},
               {"APA_APACAN", "3524100000000"},
               {"APA_CATEND", "01"},
               {"APA_PRIPAL", "030401001"},
               {"APA_SRV", "135"},
               {"APA_CSF", "002"},
               {"APA_MOTCOB", "21"},
               {"APA_DTOBAL", "20240320"},
               {"APA_CPFPCT", "12345678909"},
               {"APA_CNSPCT", "700000000000001"},
               {"APA_NMRES", "DR CARLOS"},
               {"APA_CNSRES", "700000000000002"},
               {"APA_NMDIR", "DRA LUCIA"},
               {"APA_CNSDIR", "700000000000003"},
               {"APA_CODEMI", "M355030001"},
               {"APA_CNSEXE", "700000000000004"},
               {"APA_INE", "0000012345"},
               {"APA_RMS", "0042"},
               {"APA_DTGER", "20240205"},
               {"APA_FLER", ""},
               {"APA_INERPP", "N"},
               {"APA_VARIA",
                Varia({{1, "3"}, {2, "C509"}, {7, "2"}, {10, "20231115"}, {75, "C500"}})}};
    Table("APA", {Changed(row, extra)});
  }

  // A procedure line; `flags` in the order PAM ATI QTD ERR.
  void Pap(const std::string& number, const std::string& seq, const std::string& procedure,
           const std::string& flags, int quantity, Row extra = {}) {
    Row row = {{"PAP_UID", kUnit},
               {"PAP_CMP", "202401"},
               {"PAP_NUM", number},
               {"PAP_SEQ", seq},
               {"PAP_PA", procedure},
               {"PAP_CBO", "225121"},
               {"PAP_QT_P", std::to_string(quantity)},
               {"PAP_MVM", "202401"},
               {"PAP_ORG", "APA"},
               {"PAP_CIDPRI", "C500"},
               {"PAP_CIDSEC", "C509"},
               {"PAP_EQUIPE", "000100000002"},
               {"PAP_UNTERC", ""},
               {"PAP_FLPA", flags.substr(0, 1)},
               {"PAP_FLEMA", flags.substr(1, 1)},
               {"PAP_FLCBO", "0"},
               {"PAP_FLQT", flags.substr(2, 1)},
               {"PAP_FLER", flags.substr(3, 1)}};
    Table("PAP", {Changed(row, extra)});
  }

  // An oncology APAC with two header codes and lines of each flag family,
  // one of them assigned to a supplier; a nephrology APAC without findings
  // (the CID columns); an APAC without lines; another unit's APAC.
  void Production() {
    Apac(kUnit, "3524100000011", {{"APA_FLER", "0711"}, {"APA_INERPP", "S"}});
    Pap("3524100000011", "01", "0304010014", "0000", 10);
    Pap("3524100000011", "02", "0304010022", "5000", 2);
    Pap("3524100000011", "03", "0304010030", "0310", 0);
    Pap("3524100000011", "04", "0304010049", "000B", 3, {{"PAP_CNPJ", "12345678000195"}});
    Apac(kUnit, "3524100000022",
         {{"APA_TPATEN", "01"},
          {"APA_FLER", "WW"},
          {"APA_VARIA", Varia({{1, "O"}, {2, "172"}, {5, "080"}})}});
    Pap("3524100000022", "01", "0305010107", "0000", 12);
    Apac(kUnit, "3524100000033", {{"APA_TPAPAC", "4"}});
    Apac(kOther, "3524100000044");
    Pap("3524100000044", "01", "0304010014", "0000", 1, {{"PAP_UID", kOther}});
  }

  bool Report(const ApacSelection& which, bool only_errors, int page_lines = 0) {
    EXPECT_TRUE(OPTA_SAIDA(ESCOLHER, "R0570IPT"));
    if (page_lines > 0) shell().MAXLINPAG = page_lines;
    if (S057000(only_errors, which)) return true;
    EXPECT_TRUE(OPTA_SAIDA(FECHAR));
    return false;
  }

  std::string Written() {
    std::string text;
    EXPECT_TRUE(read_file(file("R0570IPT.JAN"), &text).ok());
    return text;
  }

  void ExpectGolden(const std::string& name) { expect_golden(Written(), "tests/intake/golden", name); }
};

TEST_F(ApacPrintTest, PrintsEachApacOfTheUnitWithItsLines) {
  Production();
  EXPECT_FALSE(Report({kUnit, "", "", ""}, false));
  ExpectGolden("r0570ipt_apac.txt");
}

// Only the APACs with a finding (the import's "WW" is none), and of them
// only the lines with an error.
TEST_F(ApacPrintTest, OnlyErrorsLeavesCleanApacsAndLinesOut) {
  Production();
  EXPECT_FALSE(Report({kUnit, "", "", ""}, true));
  const std::string text = Written();
  EXPECT_NE(text.find("352410000001-1"), std::string::npos);
  EXPECT_EQ(text.find("352410000002-2"), std::string::npos);
  EXPECT_EQ(text.find("352410000003-3"), std::string::npos);
  EXPECT_EQ(text.find("030401001-4 "), std::string::npos);  // the clean line
  EXPECT_NE(text.find("030401002-2"), std::string::npos);
  EXPECT_NE(text.find("FORNECEDOR NAO CADASTRADO"), std::string::npos);
  // The sub-totals are the APAC's whole.
  EXPECT_NE(text.find(" Sub-Tot.UPS              12"), std::string::npos);
}

TEST_F(ApacPrintTest, OneCompetenceAndNumber) {
  Production();
  EXPECT_FALSE(Report({kUnit, "202401", "3524100000022", ""}, false));
  const std::string text = Written();
  EXPECT_NE(text.find("352410000002-2"), std::string::npos);
  EXPECT_EQ(text.find("352410000001-1"), std::string::npos);
  EXPECT_NE(text.find("NAO CONSISTIDO"), std::string::npos);
}

TEST_F(ApacPrintTest, AUnitWithoutApacs) {
  Production();
  EXPECT_FALSE(Report({"2000001", "", "", ""}, false));
  EXPECT_NE(Written().find("NENHUM APAC NESTE PROCESSAMENTO PARA A UNIDADE 2000001"),
            std::string::npos);
}

// A short page: the lines go on under the header, the APAC's number and the
// heading, and a line's texts are never split between pages.
TEST_F(ApacPrintTest, PageBreakInsideTheLinesRepeatsTheApac) {
  Apac(kUnit, "3524100000011");
  for (int i = 1; i <= 9; ++i)
    Pap("3524100000011", "0" + std::to_string(i), "030401001" + std::to_string(i % 10),
        i == 5 ? "0310" : "0000", i);
  EXPECT_FALSE(Report({kUnit, "", "", ""}, false, 40));
  ExpectGolden("r0570ipt_paginas.txt");
}

TEST_F(ApacPrintTest, TheAnswerOfAPrint) {
  Production();
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0570IPT"));
  xbase::Table* apa = store().table("APA");
  ApacPrintRun run{"Situacao de Producao de APAC", false, ""};
  ASSERT_TRUE(apa->GoTo(1).ok());
  EXPECT_EQ(S05700B(run), ApacPrintEnd::kFinished);
  ASSERT_TRUE(apa->GoTo(3).ok());
  EXPECT_EQ(S05700B(run), ApacPrintEnd::kNoCharges);
  ASSERT_TRUE(OPTA_SAIDA(FECHAR));
  EXPECT_NE(Written().find("APAC SEM PROCEDIMENTOS DE COBRANCA"), std::string::npos);
  // The region is shown when the unit changes, not again for the same one.
  const std::string text = Written();
  const size_t first = text.find("REGIONAL : 007 REGIAO CENTRO");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("REGIONAL", first + 1), std::string::npos);
}

TEST_F(ApacPrintTest, EscEndsTheReportAtTheLine) {
  Production();
  Keys("<INTERRUPT>");
  Settings();
  EXPECT_TRUE(Report({kUnit, "", "", ""}, false));
  EXPECT_EQ(open_report(), nullptr);
  const std::string text = Written();
  EXPECT_NE(text.find("030401001-4"), std::string::npos);
  EXPECT_EQ(text.find("030401002-2"), std::string::npos);
  EXPECT_EQ(text.find("352410000002-2"), std::string::npos);
  EXPECT_NE(text.find(" I M P R E S S A O   C A N C E L A D A "), std::string::npos);
}

TEST_F(ApacPrintTest, EscOnAnApacWithoutLines) {
  Apac(kUnit, "3524100000033", {{"APA_TPAPAC", "4"}});
  Apac(kUnit, "3524100000044");
  Keys("<INTERRUPT>");
  Settings();
  EXPECT_TRUE(Report({kUnit, "", "", ""}, false));
  EXPECT_EQ(Written().find("352410000004-4"), std::string::npos);
}

// The caller's tables stand where they stood.
TEST_F(ApacPrintTest, TablesKeepTheirOrderAndRecord) {
  Production();
  xbase::Table* apa = store().table("APA");
  xbase::Table* pap = store().table("PAP");
  ASSERT_TRUE(apa->SetOrder(3).ok());
  ASSERT_TRUE(apa->GoTo(2).ok());
  ASSERT_TRUE(pap->SetOrder(2).ok());
  ASSERT_TRUE(pap->GoTo(3).ok());
  EXPECT_FALSE(Report({kUnit, "", "", ""}, false));
  EXPECT_EQ(apa->order(), 3);
  EXPECT_EQ(apa->recno(), 2u);
  EXPECT_EQ(pap->order(), 2);
  EXPECT_EQ(pap->recno(), 3u);
}

}  // namespace
}  // namespace kav
