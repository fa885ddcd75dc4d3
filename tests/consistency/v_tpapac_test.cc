#include "consistency/apac_rules/v_tpapac.h"

#include <gtest/gtest.h>

#include "apac_fixture.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"

namespace kav {
namespace {

using namespace apac_fixture;

constexpr const char* kPrincipal = "030301001";
constexpr const char* kOtherNumber = "3524200000024";

class VTpapacTest : public ApacRuleTest {
 protected:
  VTpapacTest() { set_current_competence(kOpen); }

  // The catalogue row of a principal of the open competence that may be
  // continued.
  void Principal(const std::string& id, const Row& changes = {},
                 const std::string& competence = kOpen) {
    Procedure(competence, id,
              Changed({{"PA_PRINC", "S"}, {"PA_APACONT", "S"}, {"PA_LAUDO", "02"}}, changes));
  }

  // A continuation APAC of the open competence begun in the month before.
  static Row Continuation(const Row& changes = {}) {
    return Apac(kPrincipal, Changed({{"APA_TPAPAC", "2"},
                                     {"APA_DTINIC", "20240515"},
                                     {"APA_DTFIM", "20240714"}},
                                    changes));
  }

  // A clean, consisted record of the same number in `competence`, ended
  // to be continued.
  static Row Earlier(const std::string& competence, const Row& changes = {}) {
    return Continuation(Changed({{"APA_CMP", competence},
                                 {"APA_MVM", competence},
                                 {"APA_TPAPAC", "1"},
                                 {"APA_MOTCOB", "21"},
                                 {"APA_FLER", ""},
                                 {"APA_INERPP", "N"}},
                                changes));
  }

  static std::string Of(const Row& row, const std::string& field) {
    for (const auto& [name, value] : row)
      if (name == field) return value;
    return "";
  }

  // V_TPAPAC on the fields of the APAC in hand.
  static std::string Judge(const Row& a, const std::string& first_row_cid = "") {
    return V_TPAPAC(Of(a, "APA_TPAPAC"), Of(a, "APA_DTINIC"), Of(a, "APA_CMP"), Of(a, "APA_NUM"),
                    Of(a, "APA_PRIPAL"), Of(a, "APA_DTFIM"), Of(a, "APA_UID"), first_row_cid,
                    Of(a, "APA_CNSPCT"), Of(a, "APA_SEXPCN"), Of(a, "APA_DTNASC"),
                    Of(a, "APA_CPFPCT"));
  }

  void Empty(const std::string& alias) {
    Table(alias);
    ASSERT_TRUE(store_->table(alias)->Zap().ok());
  }
};

TEST_F(VTpapacTest, HistoriesOfTheNumberAndThePatient) {
  struct Case {
    const char* name;
    std::vector<Row> earlier;  // records beside the APAC in hand
    Row in_hand;               // changes to the continuation in hand
    Row catalogue;             // changes to the principal's catalogue row
    std::string expected;
  } cases[] = {
      {"clean continuation of an initial APAC", {Earlier("202405")}, {}, {}, ""},
      {"clean chain of three",
       {Earlier("202404", {{"APA_DTINIC", "20240415"}}),
        Earlier("202405", {{"APA_TPAPAC", "2"}, {"APA_DTINIC", "20240415"}})},
       {{"APA_DTINIC", "20240415"}},
       {},
       ""},
      {"previous competence missing", {}, {}, {}, "82"},
      {"previous is a single APAC", {Earlier("202405", {{"APA_TPAPAC", "3"}})}, {}, {}, "13"},
      {"first presented three competences earlier",
       {Earlier("202403", {{"APA_DTINIC", "20240315"}}),
        Earlier("202405", {{"APA_DTINIC", "20240315"}})},
       {{"APA_DTINIC", "20240315"}},
       {},
       "13"},
      {"previous ended without continuation",
       {Earlier("202405", {{"APA_MOTCOB", "26"}})},
       {},
       {},
       "12"},
      {"previous of another establishment, start and end",
       {Earlier("202405",
                {{"APA_UID", "7654321"}, {"APA_DTINIC", "20240514"}, {"APA_DTFIM", "20240713"}})},
       {},
       {},
       "070910"},
      {"principal changed", {Earlier("202405", {{"APA_PRIPAL", "030301002"}})}, {}, {}, "08"},
      {"previous with header codes", {Earlier("202405", {{"APA_FLER", "13"}})}, {}, {}, "28"},
      {"previous with row findings", {Earlier("202405", {{"APA_INERPP", "S"}})}, {}, {}, "28"},
      {"previous of another CNS",
       {Earlier("202405", {{"APA_CNSPCT", "898001160660003"}})},
       {},
       {},
       "11"},
      {"without CNS, another CPF",
       {Earlier("202405", {{"APA_CNSPCT", ""}, {"APA_CPFPCT", "11144477735"}})},
       {{"APA_CNSPCT", "000000000000000"}},
       {},
       "11"},
      {"without CNS, the same CPF",
       {Earlier("202405", {{"APA_CNSPCT", ""}})},
       {{"APA_CNSPCT", "000000000000000"}},
       {},
       ""},
      {"previous of another sex", {Earlier("202405", {{"APA_SEXPCN", "M"}})}, {}, {}, "16"},
      {"previous of another birth date",
       {Earlier("202405", {{"APA_DTNASC", "19800116"}})},
       {},
       {},
       "05"},
      {"continued chain without its start",
       {Earlier("202405", {{"APA_TPAPAC", "2"}, {"APA_DTINIC", "20240415"}})},
       {{"APA_DTINIC", "20240415"}},
       {},
       "82"},
      {"continued chain begun by a continuation",
       {Earlier("202404", {{"APA_TPAPAC", "2"}, {"APA_DTINIC", "20240415"}}),
        Earlier("202405", {{"APA_TPAPAC", "2"}, {"APA_DTINIC", "20240415"}})},
       {{"APA_DTINIC", "20240415"}},
       {},
       "13"},
      {"chain start ended and previous single give 13 once",
       {Earlier("202402", {{"APA_DTINIC", "20240215"}}),
        Earlier("202405", {{"APA_TPAPAC", "3"}, {"APA_DTINIC", "20240215"}})},
       {{"APA_DTINIC", "20240215"}},
       {},
       "13"},
      {"the number twice in the competence", {Earlier("202405"), Continuation()}, {}, {}, "06"},
      {"continuation starting in its competence", {}, {{"APA_DTINIC", "20240601"}}, {}, "23"},
      {"continuation of a principal that cannot be continued",
       {Earlier("202405")},
       {},
       {{"PA_APACONT", "N"}},
       "NS"},
      {"initial APAC, clean", {}, {{"APA_TPAPAC", "1"}, {"APA_DTINIC", "20240601"}}, {}, ""},
      {"initial APAC begun earlier", {}, {{"APA_TPAPAC", "1"}}, {}, "25"},
      {"initial APAC presented before",
       {Earlier("202405")},
       {{"APA_TPAPAC", "1"}, {"APA_DTINIC", "20240601"}},
       {},
       "13"},
      {"initial APAC twice",
       {Continuation({{"APA_TPAPAC", "1"}})},
       {{"APA_TPAPAC", "1"}, {"APA_DTINIC", "20240601"}},
       {},
       "06"},
      {"initial APAC of a principal that cannot be continued replaces its codes",
       {Earlier("202405")},
       {{"APA_TPAPAC", "1"}},
       {{"PA_APACONT", "N"}},
       "NS"},
      {"single APAC presented before",
       {Earlier("202405")},
       {{"APA_TPAPAC", "3"}},
       {{"PA_APACONT", "N"}},
       "9U"},
      {"single APAC of a principal that may be continued",
       {Earlier("202405")},
       {{"APA_TPAPAC", "3"}},
       {},
       "9S"},
      {"principal that is not a principal", {Earlier("202405")}, {}, {{"PA_PRINC", "N"}}, "9T"},
      {"type 4 with a principal", {Earlier("202405")}, {{"APA_TPAPAC", "4"}}, {}, "AX"},
      {"unknown type", {}, {{"APA_TPAPAC", "7"}}, {}, "27"},
      {"number of the old range",
       {},
       {{"APA_TPAPAC", "1"}, {"APA_DTINIC", "20240601"}, {"APA_NUM", "0024200000013"}},
       {},
       "27"},
      {"patient died in an earlier competence",
       {Earlier("202405"), Earlier("202403", {{"APA_NUM", kOtherNumber}, {"APA_MOTCOB", "41"}})},
       {},
       {},
       "29"},
      {"a death is sought by the card only",
       {Earlier("202405", {{"APA_CNSPCT", ""}}),
        Earlier("202403", {{"APA_NUM", kOtherNumber}, {"APA_CNSPCT", ""}, {"APA_MOTCOB", "41"}})},
       {{"APA_CNSPCT", ""}},
       {},
       ""},
      {"a patient without CNS or CPF is nobody's heir",
       {Earlier("202405", {{"APA_CNSPCT", ""}, {"APA_CPFPCT", ""}}),
        Earlier("202403", {{"APA_NUM", kOtherNumber},
                           {"APA_CNSPCT", ""},
                           {"APA_CPFPCT", ""},
                           {"APA_MOTCOB", "41"}})},
       {{"APA_CNSPCT", ""}, {"APA_CPFPCT", ""}},
       {},
       ""},
      {"death of the old codes",
       {Earlier("202405"), Earlier("200712", {{"APA_NUM", kOtherNumber}, {"APA_MOTCOB", "54"}})},
       {},
       {},
       "29"},
      {"a later death is no finding",
       {Earlier("202405"), Earlier("202407", {{"APA_NUM", kOtherNumber}, {"APA_MOTCOB", "41"}})},
       {},
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty("APA");
    Empty("PA");
    Principal(kPrincipal, c.catalogue);
    const Row in_hand = Continuation(c.in_hand);
    std::vector<Row> rows = c.earlier;
    rows.push_back(in_hand);
    Table("APA", rows);
    EXPECT_EQ(Judge(in_hand), c.expected);
  }
}

TEST_F(VTpapacTest, OncologyMayChangeThePrincipalOnTheSameCid) {
  Principal(kPrincipal, {{"PA_LAUDO", "03"}});
  Principal("030301002", {{"PA_LAUDO", "01"}});
  const Row previous = Earlier("202405");
  Table("PAP", {Pap("01", kPrincipal, {{"PAP_CMP", "202405"}, {"PAP_CIDPRI", "C500"}}),
                Pap("02", "030301003", {{"PAP_CMP", "202405"}, {"PAP_CIDPRI", "C509"}})});
  const Row in_hand = Continuation({{"APA_PRIPAL", "030301002"}});
  Table("APA", {previous, in_hand});
  EXPECT_EQ(Judge(in_hand, "C500"), "");
  EXPECT_EQ(Judge(in_hand, "C501"), "NP");
}

TEST_F(VTpapacTest, NumberKindsThePrincipalMustAllow) {
  // Initial APACs of 202407.
  struct Case {
    const char* number;
    Row catalogue;
    std::vector<std::string> attributes;
    std::string expected;
  } cases[] = {
      {"3524700000013", {}, {}, "Y4"},
      {"3524700000013", {}, {"053"}, ""},
      {"3524700000013", {}, {"052"}, "Y4"},
      {"3524200000013", {}, {}, ""},
      {"3524600000013", {{"PA_ELETIVA", "N"}}, {}, "69"},
      {"3524600000013", {{"PA_ELETIVA", "S"}}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + ::testing::PrintToString(c.attributes));
    Empty("APA");
    Empty("PA");
    Empty("PADET");
    Principal(kPrincipal, c.catalogue, "202407");
    for (const std::string& a : c.attributes)
      Table("PADET", {{{"DET_CMP", "202407"}, {"DET_PA", kPrincipal}, {"DET_COD", a}}});
    const Row in_hand = Apac(kPrincipal, {{"APA_NUM", c.number},
                                          {"APA_CMP", "202407"},
                                          {"APA_DTINIC", "20240701"},
                                          {"APA_DTFIM", "20240731"}});
    Table("APA", {in_hand});
    EXPECT_EQ(Judge(in_hand), c.expected);
  }
}

TEST_F(VTpapacTest, KeepsTheOrderAndRecordOfApaAndPap) {
  Principal(kPrincipal);
  const Row in_hand = Continuation();
  Table("PAP", {Pap("01", kPrincipal, {{"PAP_CMP", "202405"}}), Pap("01", kPrincipal)});
  Table("APA", {Earlier("202405"), in_hand,
                Earlier("202403", {{"APA_NUM", kOtherNumber}, {"APA_MOTCOB", "41"}})});
  xbase::Table* apa = store_->table("APA");
  xbase::Table* pap = store_->table("PAP");
  ASSERT_TRUE(apa->SetOrder(2).ok());
  ASSERT_TRUE(apa->GoTo(2).ok());
  ASSERT_TRUE(pap->SetOrder(0).ok());
  ASSERT_TRUE(pap->GoTo(2).ok());
  EXPECT_EQ(Judge(in_hand), "29");
  EXPECT_EQ(apa->order(), 2);
  EXPECT_EQ(apa->recno(), 2u);
  EXPECT_EQ(pap->order(), 0);
  EXPECT_EQ(pap->recno(), 2u);
}

}  // namespace
}  // namespace kav
