#include "consistency/apac_rules/variable_part.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apac_fixture.h"
#include "intake/validators/competence_dates.h"

namespace kav {
namespace {

using Placed = std::vector<std::pair<int, std::string>>;

// APA_VARIA: the kind letter, then blanks with `placed` texts at their
// 1-based positions.
std::string Varia(const Placed& placed) {
  std::string v(141, ' ');
  v[0] = 'O';
  for (const auto& [at, text] : placed) v.replace(at - 1, text.size(), text);
  return v;
}

// An AIH number with its check digit.
std::string Aih(const std::string& first12) { return first12 + CALCAIH(first12); }

struct Case {
  const char* what;
  const char* principal;
  Placed varia;
  const char* expected;
  Row changes = {};
  const char* competence = "202406";
};

class VariablePartTest : public ApacRuleTest {
 protected:
  VariablePartTest() {
    Table("CID", {Cid("C509", "S"), Cid("N180"), Cid("E660")});
    const std::pair<const char*, const char*> reports[] = {
        {"050501001", "01"}, {"030101001", "07"}, {"030409001", "03"}, {"030402001", "03"},
        {"030401001", "04"}, {"040701001", "05"}, {"070101001", "08"}, {"090101001", "09"}};
    for (const char* competence : {"202406", "201212", "202506"})
      for (const auto& [principal, report] : reports)
        Procedure(competence, principal, {{"PA_LAUDO", report}});
  }

  static Row Cid(const std::string& code, const std::string& staged = "N") {
    return {{"CD_COD", code}, {"ESTADIO", staged}, {"CMP_INI", "200801"}, {"CMP_FIM", "999999"}};
  }

  void Judge(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      set_current_competence(c.competence);
      Row changes = {{"APA_TPATEN", "03"},
                     {"APA_CMP", c.competence},
                     {"APA_DTINIC", std::string(c.competence) + "01"},
                     {"APA_VARIA", Varia(c.varia)}};
      for (const auto& change : c.changes) changes.push_back(change);
      Table("APA", {Apac(c.principal, changes)});
      xbase::Table& apa = *store_->table("APA");
      ASSERT_TRUE(apa.GoTo(apa.record_count()).ok());
      EXPECT_EQ(variable_part_codes(read_apac_body(apa)), c.expected) << c.what;
    }
  }
};

Placed With(Placed base, const Placed& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// The tumour data that oncology and radiotherapy share (positions 2-63).
const Placed kTumour = {{2, "C509"},      {6, "S"},  {7, "2"},        {8, "AB"},
                        {10, "20240510"}, {55, "N"}, {56, "20240601"}};

// An oncology body that passes; cases change it.
Placed Oncology() { return With(kTumour, {{64, "12345"}, {69, "ABC"}, {72, "DEF"}, {75, "C509"}}); }

TEST_F(VariablePartTest, EachLayoutPassesAndFails) {
  const Placed dialysis = {{2, "20240101"}, {10, "170"}, {13, "070"}, {16, "1000"}, {20, "0100"},
                           {24, "S"},       {25, "N"},   {33, "35"},  {35, "N"},    {36, "N"},
                           {37, "P"},       {38, "11"},  {40, "N180"}};
  const Placed radiotherapy =
      With(kTumour,
           {{64, "1    "}, {65, "C509"}, {80, "20240601"}, {104, "20240630"}, {128, "C509"}});
  const std::string aih = Aih("351210000000");
  const Placed bariatric = {{11, "SNNN"},  {15, "20240101"}, {23, aih},   {37, "S"},
                            {38, "NNNNN"}, {47, "NNNNN"},    {83, "E660"}};
  const Placed old_bariatric = {
      {5, "0407010012"}, {15, "20121201"}, {23, aih}, {83, "0"}, {84, "1"}};
  const Placed report09 = {{5, "20240101"}, {19, "20240102"}, {27, "SNSNSNSNSN"},
                           {37, "S"},       {38, "SNNN "},    {47, "SNS"},
                           {50, "NNNNN"},   {55, "A"},        {56, "C509"}};
  const Placed attendance10 = {{2, "N180"},      {10, "2"},    {11, "20240101"},
                               {19, "20240201"}, {27, "1"},    {30, "2"},
                               {32, "0001"},     {36, "0002"}, {59, "SN"}};
  const Placed attendance11 = {{2, "N180"},  {10, "1"},    {11, "20240101"}, {19, "SN"},
                               {21, "ABC"},  {24, "DEF"},  {27, "N"},        {29, "SNI"},
                               {32, "0001"}, {36, "0002"}, {51, "SN"}};
  const Placed attendance12 = {{2, "N180"},  {10, "SNSNSNS"}, {17, "0001"},
                               {21, "0002"}, {25, "1"},       {26, "S"}};
  const Row type = {{"APA_TPATEN", "10"}};
  const Row dialysis_type = {{"APA_TPATEN", "02"}};
  Judge({
      {"transplant", "050501001", {{2, "ABC"}, {5, "DEF"}, {8, "S"}, {9, "02"}, {13, "N"}}, ""},
      {"transplant: flag, count, blank",
       "050501001",
       {{5, "DEF"}, {8, "X"}, {9, "05"}, {13, "N"}},
       "45703A"},
      {"transplant: a man marked",
       "050501001",
       {{2, "ABC"}, {5, "DEF"}, {8, "N"}, {9, "00"}, {13, "S"}},
       "3A",
       {{"APA_SEXPCN", "M"}}},
      {"dialysis", "030101001", dialysis, "", dialysis_type},
      {"dialysis: every code", "030101001", With(dialysis, {{10, "   "}, {37, "X"}, {40, "ZZZZ"}}),
       "9QNBNM", dialysis_type},
      {"dialysis started earlier",
       "030101001",
       With(dialysis, {{26, "0001"}, {32, "S"}}),
       "",
       {{"APA_TPATEN", "02"}, {"APA_DTINIC", "20240501"}}},
      {"oncology", "030409001", Oncology(), ""},
      {"oncology: the first error only", "030409001",
       With(Oncology(), {{6, "X"}, {8, "  "}, {75, "ZZZZ"}}), "9Q3A"},
      {"oncology: a date before birth", "030409001",
       With(Oncology(), {{10, "19700101"}, {56, "19750101"}}), "3A"},
      {"oncology: drugs from 202203", "030402001", Oncology(), "Z8"},
      {"radiotherapy", "030401001", radiotherapy, ""},
      {"radiotherapy: a second area", "030401001", With(radiotherapy, {{69, "C509"}}), "X2"},
      {"bariatric", "040701001", bariatric, ""},
      {"bariatric: two answers S", "040701001", With(bariatric, {{11, "SSNN"}}), "3A"},
      {"bariatric before 201304", "040701001", old_bariatric, "", {}, "201212"},
      {"bariatric before 201304: first error",
       "040701001",
       With(old_bariatric, {{83, "5"}, {23, "3512100000000"}}),
       "3A",
       {},
       "201212"},
      {"prosthesis", "070101001", {{2, "1"}, {3, "2020"}, {7, apac_fixture::kUnit}}, ""},
      {"prosthesis: brand", "070101001", {{2, "3"}, {3, "2020"}, {7, "0000000"}}, "AA"},
      {"report 09", "090101001", report09, ""},
      {"report 09: second date", "090101001", With(report09, {{19, "        "}}), "H3"},
      {"attendance 10", "030101001", attendance10, "", type},
      {"attendance 10: answer of 10 = 1", "030101001", With(attendance10, {{10, "1"}, {28, "X"}}),
       "3A", type},
      {"attendance 11", "030101001", attendance11, "", {{"APA_TPATEN", "11"}}},
      {"attendance 11: answer of 27 = R",
       "030101001",
       With(attendance11, {{27, "R"}, {28, "X"}}),
       "3A",
       {{"APA_TPATEN", "11"}}},
      {"attendance 12", "030101001", attendance12, "", {{"APA_TPATEN", "12"}}},
      {"attendance 12: option",
       "030101001",
       With(attendance12, {{25, "9"}}),
       "3A",
       {{"APA_TPATEN", "12"}}},
      {"any other", "030101001", {{2, "N180"}}, "", {{"APA_TPATEN", "03"}}},
      {"any other: no principal CID", "030101001", {}, "43", {{"APA_TPATEN", "03"}}},
  });
}

// The diagnosis date of attendance type 13 against the start and the
// closing date; a blank closing date closes nothing.
TEST_F(VariablePartTest, Attendance13DiagnosisDate) {
  const Row open_apac = {{"APA_TPATEN", "13"}, {"APA_DTOBAL", ""}};
  const Row closed = {{"APA_TPATEN", "13"}, {"APA_DTOBAL", "20250605"}};
  Judge({
      {"in the period", "030101001", {{2, "N180"}, {10, "20250603"}}, "", closed, "202506"},
      {"no closing date", "030101001", {{2, "N180"}, {10, "20250610"}}, "", open_apac, "202506"},
      {"after the closing", "030101001", {{2, "N180"}, {10, "20250610"}}, "R6", closed, "202506"},
      {"before the start", "030101001", {{2, "N180"}, {10, "20250501"}}, "Z0", closed, "202506"},
      {"blank", "030101001", {{2, "N180"}}, "3A", closed, "202506"},
  });
}

}  // namespace
}  // namespace kav
