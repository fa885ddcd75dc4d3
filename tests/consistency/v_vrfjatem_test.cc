#include "consistency/apac_rules/v_vrfjatem.h"

#include <gtest/gtest.h>

#include "apac_fixture.h"
#include "consistency/rules/verdict.h"
#include "intake/validators/competence_dates.h"

namespace kav {
namespace {

using namespace apac_fixture;

constexpr const char* kPrincipal = "030301001";
constexpr const char* kOtherPrincipal = "030302001";
constexpr const char* kOtherNumber = "3524200000024";
constexpr const char* kNoCns = "000000000000000";

class VVrfjatemTest : public ApacRuleTest {
 protected:
  VVrfjatemTest() {
    set_current_competence(kOpen);
    NERRO_67 = -1;
  }

  // The APAC in hand: 15/06 to 15/07.
  static Row InHand(const Row& changes = {}) {
    return Apac(kPrincipal,
                Changed({{"APA_DTINIC", "20240615"}, {"APA_DTFIM", "20240715"}}, changes));
  }

  // Another APAC of the patient: 01/06 to 30/06.
  static Row Other(const Row& changes = {}) {
    return Apac(kOtherPrincipal, Changed({{"APA_NUM", kOtherNumber}}, changes));
  }

  static std::string Of(const Row& row, const std::string& field) {
    for (const auto& [name, value] : row)
      if (name == field) return value;
    return "";
  }

  static std::string Judge(const Row& a) {
    return V_VRFJATEM(Of(a, "APA_CNSPCT"), Of(a, "APA_NUM"), Of(a, "APA_TPATEN"),
                      Of(a, "APA_PRIPAL"), Of(a, "APA_DTINIC"), Of(a, "APA_DTFIM"),
                      Of(a, "APA_DTOBAL"), Of(a, "APA_CMP"), "", Of(a, "APA_CPFPCT"));
  }

  void Empty(const std::string& alias) {
    Table(alias);
    ASSERT_TRUE(store_->table(alias)->Zap().ok());
  }
};

// A pair of the patient without CNS, by CPF, in `competence`.
Row ByCpf(const std::string& competence, const std::string& start, const std::string& end,
          Row changes = {}) {
  return Changed(
      {{"APA_CMP", competence}, {"APA_CNSPCT", kNoCns}, {"APA_DTINIC", start}, {"APA_DTFIM", end}},
      changes);
}

TEST_F(VVrfjatemTest, SimultaneousApacsOfOnePatient) {
  struct Case {
    const char* name;
    std::vector<Row> others;  // changes to Other(), each a record before the APAC in hand
    Row in_hand;              // changes to InHand()
    std::string expected;
    long record;  // NERRO_67 afterwards
  } cases[] = {
      {"overlapping periods", {{}}, {}, "67", 1},
      {"the second of two other APACs",
       {{{"APA_DTFIM", "20240610"}}, {{"APA_NUM", "3524200000035"}}},
       {},
       "67",
       2},
      {"another attendance type", {{{"APA_TPATEN", "03"}}}, {}, "", -1},
      {"attendance type 06 is not tested",
       {{{"APA_TPATEN", "06"}}},
       {{"APA_TPATEN", "06"}},
       "",
       -1},
      {"other closed before the start", {{{"APA_DTOBAL", "20240610"}}}, {}, "", -1},
      {"a zero-filled closing date is no closing",
       {{{"APA_DTOBAL", "00000000"}}},
       {{"APA_DTOBAL", "00000000"}},
       "67",
       1},
      {"closed before the other starts",
       {{{"APA_DTINIC", "20240701"}, {"APA_DTFIM", "20240731"}}},
       {{"APA_DTOBAL", "20240620"}},
       "",
       -1},
      {"other of a later competence", {{{"APA_CMP", "202407"}}}, {}, "", -1},
      {"the same number in another competence",
       {{{"APA_NUM", kNumber}, {"APA_CMP", "202405"}}},
       {},
       "",
       -1},
      {"a principal of group 09 by CNS", {{{"APA_PRIPAL", "090101001"}}}, {}, "", -1},
      {"a closed row stands for its number",
       {{{"APA_CMP", "202405"},
         {"APA_DTINIC", "20240501"},
         {"APA_DTFIM", "20240731"},
         {"APA_DTOBAL", "20240520"}},
        {{"APA_DTINIC", "20240501"}, {"APA_DTFIM", "20240731"}}},
       {},
       "",
       -1},
      {"the last row stands when none is closed or current",
       {{{"APA_CMP", "202404"}, {"APA_DTINIC", "20240401"}, {"APA_DTFIM", "20240630"}},
        {{"APA_CMP", "202405"}, {"APA_DTINIC", "20240401"}, {"APA_DTFIM", "20240630"}}},
       {},
       "67",
       2},
      {"old single APAC closes with its competence",
       {{{"APA_CMP", "200801"},
         {"APA_TPAPAC", "3"},
         {"APA_DTINIC", "20080115"},
         {"APA_DTFIM", "20080415"}}},
       {{"APA_CMP", "200802"}, {"APA_DTINIC", "20080210"}, {"APA_DTFIM", "20080509"}},
       "",
       -1},
      {"old initial APAC runs to its end",
       {{{"APA_CMP", "200801"}, {"APA_DTINIC", "20080115"}, {"APA_DTFIM", "20080415"}}},
       {{"APA_CMP", "200802"}, {"APA_DTINIC", "20080210"}, {"APA_DTFIM", "20080509"}},
       "67",
       1},
      {"by CPF from 202404",
       {ByCpf("202409", "20240901", "20240930", {{"APA_CNSPCT", ""}})},
       ByCpf("202409", "20240915", "20241015"),
       "67",
       1},
      {"blank CNS before 202404 is not tested",
       {ByCpf("202403", "20240301", "20240331", {{"APA_CNSPCT", ""}})},
       ByCpf("202403", "20240315", "20240415"),
       "",
       -1},
      {"neither CNS nor CPF pairs no one",
       {ByCpf("202409", "20240901", "20240930", {{"APA_CPFPCT", ""}})},
       ByCpf("202409", "20240915", "20241015", {{"APA_CPFPCT", ""}}),
       "",
       -1},
      {"by CPF, start month 202406 to 202408",
       {ByCpf("202406", "20240601", "20240630")},
       ByCpf("202406", "20240615", "20240715"),
       "",
       -1},
      {"by CPF, the same principal of group 09",
       {ByCpf("202409", "20240901", "20240930", {{"APA_PRIPAL", "090101001"}})},
       ByCpf("202409", "20240915", "20241015", {{"APA_PRIPAL", "090101001"}}),
       "67",
       1},
      {"by CPF, two principals of group 09",
       {ByCpf("202409", "20240901", "20240930", {{"APA_PRIPAL", "090101002"}})},
       ByCpf("202409", "20240915", "20241015", {{"APA_PRIPAL", "090101001"}}),
       "",
       -1},
      {"by CPF, one principal of group 09",
       {ByCpf("202409", "20240901", "20240930", {{"APA_PRIPAL", "090101001"}})},
       ByCpf("202409", "20240915", "20241015"),
       "",
       -1},
      {"group 06 beside another sub-group",
       {{{"APA_PRIPAL", "060202001"}}},
       {{"APA_PRIPAL", "060101001"}},
       "",
       -1},
      {"group 06 beside its own sub-group",
       {{{"APA_PRIPAL", "060101002"}}},
       {{"APA_PRIPAL", "060101001"}},
       "67",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty("APA");
    std::vector<Row> rows;
    for (const Row& o : c.others) rows.push_back(Other(o));
    const Row in_hand = InHand(c.in_hand);
    rows.push_back(in_hand);
    Table("APA", rows);
    NERRO_67 = -1;
    EXPECT_EQ(Judge(in_hand), c.expected);
    EXPECT_EQ(NERRO_67, c.record);
  }
}

TEST_F(VVrfjatemTest, PairsOfTreatment99MayRunTogether) {
  Table("PAPA", {{{"PAPA_CMP", "202406"},
                  {"PAPA_TRAT", "99"},
                  {"PAPA_PRINC", "030301001"},
                  {"PAPA_SECUN", "030302001"}},
                 {{"PAPA_CMP", "202405"},
                  {"PAPA_TRAT", "99"},
                  {"PAPA_PRINC", "030303001"},
                  {"PAPA_SECUN", "030304001"}},
                 {{"PAPA_CMP", "202406"},
                  {"PAPA_TRAT", "95"},
                  {"PAPA_PRINC", "030305001"},
                  {"PAPA_SECUN", "030306001"}}});
  struct Case {
    const char* principal;
    const char* other;
    bool allowed;
  } cases[] = {
      {"030301001", "030302001", true},  {"030302001", "030301001", true},
      {"030303001", "030304001", true},  {"030304001", "030303001", true},
      {"030305001", "030306001", false}, {"030301001", "030304001", false},
      {"060101001", "060201001", true},  {"060101001", "060101002", false},
      {"030101001", "060201001", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PAPA_DEIXA(c.principal, c.other, "202406", "202405"), c.allowed)
        << c.principal << " " << c.other;

  const Row in_hand = InHand({{"APA_DTINIC", "20240515"}});
  Table("APA", {Other(), in_hand});
  EXPECT_EQ(Judge(in_hand), "");
  EXPECT_EQ(NERRO_67, -1);
}

TEST_F(VVrfjatemTest, KeepsTheOrderAndRecordOfApa) {
  const Row in_hand = InHand();
  Table("APA", {Other(), in_hand});
  xbase::Table* apa = store_->table("APA");
  ASSERT_TRUE(apa->SetOrder(1).ok());
  ASSERT_TRUE(apa->GoTo(2).ok());
  EXPECT_EQ(Judge(in_hand), "67");
  EXPECT_EQ(apa->order(), 1);
  EXPECT_EQ(apa->recno(), 2u);
}

}  // namespace
}  // namespace kav
