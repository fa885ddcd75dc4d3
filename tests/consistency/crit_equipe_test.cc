#include "consistency/bpa_rules/crit_equipe.h"

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace kav {
namespace {

constexpr const char* kUnit = "1234560";
constexpr const char* kDoctor = "898001160674355";
constexpr const char* kTeam = "000012340001";  // sequence 00001234, area 0001
constexpr const char* kIne = "0000123456";

class EquipeTest : public RuleTest {
 protected:
  EquipeTest() {
    auto team = [](const char* competence, const char* unit, const char* first, const char* last,
                   const char* ine) {
      return Row{{"EQP_CMP", competence}, {"EQP_CNES", unit},   {"EQP_SEQ", "00001234"},
                 {"EQP_AREA", "0001"},    {"EQP_DTINI", first}, {"EQP_DTFIM", last},
                 {"EQP_INE", ine}};
    };
    Table("EQUIPE",
          {team("201506", kUnit, "20150301", "20150615", ""), team("201209", kUnit, "", "", ""),
           team("201508", kUnit, "20150801", "99991231", kIne),
           team("201509", "7654324", "20150801", "20150910", kIne)});
  }
};

struct Case {
  const char* competence;
  const char* team;
  const char* unit;
  const char* date;
  const char* ine;
  const char* verdict;
};

TEST_F(EquipeTest, TeamOfTheLine) {
  const Case cases[] = {
      // Before 201508: the team of the establishment.
      {"201506", kTeam, kUnit, "", "", "0"},
      {"201506", kTeam, kUnit, "20150301", "", "0"},
      {"201506", kTeam, kUnit, "20150615", "", "0"},
      {"201506", kTeam, kUnit, "20150616", "", "2"},
      {"201506", kTeam, kUnit, "20150228", "", "2"},
      {"201506", kTeam, kUnit, "20150631", "", "2"},
      {"201506", kTeam, "7654324", "", "", "2"},
      {"201507", kTeam, kUnit, "", "", "2"},
      {"201506", "00001234000A", kUnit, "", "", "2"},
      {"201506", "00001234", kUnit, "", "", "2"},
      // A row without dates holds every date.
      {"201209", kTeam, kUnit, "20120915", "", "0"},
      // Teams are not known before 201208.
      {"201207", kTeam, kUnit, "", "", "2"},
      // No team, or an INE before 201508: nothing to test.
      {"201506", "", kUnit, "", kIne, "0"},
      // From 201508: the INE, whatever the establishment; the team is not read.
      {"201508", "", kUnit, "20150801", kIne, "0"},
      {"201508", "", "7654324", "20240101", kIne, "0"},
      {"201508", "", kUnit, "20150731", kIne, "2"},
      {"201508", "", kUnit, "", "0000123457", "2"},
      {"201508", "", kUnit, "", "00001234AB", "2"},
      {"201508", kTeam, kUnit, "", "", "0"},
      {"201508", "XYZ", kUnit, "", "", "0"},
      // The first row of the INE gives the period.
      {"201509", "", kUnit, "20150905", kIne, "0"},
      {"201509", "", kUnit, "20150911", kIne, "2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_EQUIPE(c.competence, c.team, c.unit, kDoctor, c.date, c.ine), c.verdict)
        << c.competence << " [" << c.team << "] " << c.unit << " " << c.date << " [" << c.ine
        << "]";
}

}  // namespace
}  // namespace kav
