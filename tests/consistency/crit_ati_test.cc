#include "consistency/rules/crit_ati.h"

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace kav {
namespace {

constexpr const char* kUnit = "1234567";

class CritAtiTest : public RuleTest {
 protected:
  CritAtiTest() { Cdn({{"50", "225125"}, {"50", "225130"}, {"50", "225199"}, {"50", "322205"}}); }

  // The procedure lists `listed` in `competence` and the unit has `held`.
  void Occupations(const std::string& competence, const std::string& procedure,
                   const std::vector<std::string>& listed, const std::vector<std::string>& held) {
    std::vector<Row> rows;
    for (const std::string& cbo : listed)
      rows.push_back({{"PACBO_CMP", competence}, {"PACBO_PA", procedure}, {"PACBO_CBO", cbo}});
    Table("PACBO", rows);
    rows.clear();
    for (const std::string& cbo : held)
      rows.push_back({{"EMU_UID", kUnit}, {"EMU_CMP", competence}, {"EMU_EMA", cbo}});
    Table("EMU", rows);
  }
};

struct Case {
  const char* cbo;
  const char* unit;
  const char* competence;
  const char* procedure;
  bool force;
  const char* origin;
  const char* program;
  const char* verdict;
};

TEST_F(CritAtiTest, OccupationOfTheLine) {
  Procedure("202401", "030101007", {{"PA_EXIGCBO", "N"}});
  Procedure("202401", "030101008");
  Occupations("202401", "030101007", {"225125", "225130"}, {"225125", "322205"});
  const Case cases[] = {
      {"225125", kUnit, "202401", "0301010072", false, "BPA", "BPA", "0"},
      // A BPA-C line of a procedure that needs no CBO may leave it blank.
      {"", kUnit, "202401", "0301010072", false, "BPA", "BPA", "0"},
      {"", kUnit, "202401", "0301010080", false, "BPA", "BPA", "3"},
      {"", kUnit, "202401", "0301010072", false, "BPI", "BPA", "3"},
      {"999999", kUnit, "202401", "0301010072", false, "BPI", "BPA", "3"},
      // Exists but is not one the procedure lists.
      {"322205", kUnit, "202401", "0301010072", false, "BPI", "BPA", "4"},
      // Listed, but the unit has no such professional; not asked on home care.
      {"225130", kUnit, "202401", "0301010072", false, "BPI", "BPA", "1"},
      {"225130", kUnit, "202401", "0301010072", false, "RAS", "AD", "0"},
      {"225130", "", "202401", "0301010072", false, "BPI", "BPA", "0"},
      // A procedure without a list takes any CBO the unit has.
      {"322205", kUnit, "202401", "0301010080", false, "BPI", "BPA", "0"},
      {"225130", kUnit, "202401", "0301010080", false, "BPI", "BPA", "1"},
      // The unit's staff of another competence does not count.
      {"225125", kUnit, "202402", "", false, "BPI", "BPA", "1"},
      // A blank procedure: the CBO's existence and the unit's staff only.
      {"322205", kUnit, "202401", "", false, "BPI", "BPA", "0"},
      {"225130", kUnit, "202401", "", false, "BPI", "BPA", "1"},
      {"999999", kUnit, "202401", "", false, "BPI", "BPA", "3"},
      {"", kUnit, "202401", "", false, "BPA", "BPA", "3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_ATI(c.cbo, c.unit, c.competence, c.procedure, c.force, c.origin, c.program),
              c.verdict)
        << c.cbo << " " << c.unit << " " << c.competence << " " << c.procedure << " " << c.origin;
}

TEST_F(CritAtiTest, DatedExceptions) {
  // Before 200809 the list binds only APAC reports "01" or a forced test.
  Procedure("200808", "030101007");
  Procedure("200808", "030101008", {{"PA_LAUDO", "01"}});
  Occupations("200808", "030101007", {"225125"}, {"322205"});
  Occupations("200808", "030101008", {"225125"}, {});
  // In 200809 the first four digits suffice; from 200810 the whole CBO.
  for (const char* competence : {"200809", "200810"}) {
    Procedure(competence, "030101007");
    Occupations(competence, "030101007", {"225125"}, {"225199", "225130"});
  }
  // In 201306 and 201307 procedures of report "06" are not tested at all.
  for (const char* competence : {"201306", "201307", "201308"}) {
    Procedure(competence, "030101007", {{"PA_LAUDO", "06"}});
    Occupations(competence, "030101007", {"225125"}, {});
  }
  const Case cases[] = {
      {"322205", kUnit, "200808", "0301010072", false, "APA", "APAC", "0"},
      {"322205", kUnit, "200808", "0301010072", true, "APA", "APAC", "4"},
      {"322205", kUnit, "200808", "0301010080", false, "APA", "APAC", "4"},
      {"225199", kUnit, "200809", "0301010072", false, "BPI", "BPA", "0"},
      {"322205", kUnit, "200809", "0301010072", false, "BPI", "BPA", "4"},
      {"225199", kUnit, "200810", "0301010072", false, "BPI", "BPA", "4"},
      {"225130", kUnit, "200810", "0301010072", false, "BPI", "BPA", "4"},
      {"322205", kUnit, "201306", "0301010072", false, "APA", "APAC", "0"},
      {"322205", kUnit, "201307", "0301010072", true, "APA", "APAC", "0"},
      {"322205", kUnit, "201308", "0301010072", false, "APA", "APAC", "4"},
      {"225125", kUnit, "201308", "0301010072", false, "APA", "APAC", "1"},
      // The CBO must still exist.
      {"999999", kUnit, "201306", "0301010072", false, "APA", "APAC", "3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_ATI(c.cbo, c.unit, c.competence, c.procedure, c.force, c.origin, c.program),
              c.verdict)
        << c.cbo << " " << c.competence << " " << c.procedure << " force " << c.force;
}

}  // namespace
}  // namespace kav
