#include "consistency/rules/crit_idade.h"

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace kav {
namespace {

TEST_F(RuleTest, AgeAgainstTheProcedureLimits) {
  Procedure("202401", "030101001");
  Procedure("202401", "030101002", {{"PA_IDADEMN", "18"}, {"PA_IDADEMX", "60"}});
  Procedure("202401", "030101003", {{"PA_IDADEMN", "999"}, {"PA_IDADEMX", "60"}});
  Procedure("202401", "030101004", {{"PA_IDADEMN", "18"}, {"PA_IDADEMX", "999"}});
  Procedure("202401", "030101005", {{"PA_IDADEMN", "18"}, {"PA_IDEBPA", "N"}});
  struct Case {
    int age;
    const char* procedure;
    const char* origin;
    const char* verdict;
  } cases[] = {
      // No limits: only the range of a human age.
      {0, "0301010010", "BPI", "0"},
      {130, "0301010010", "BPI", "0"},
      {-1, "0301010010", "BPI", "2"},
      {131, "0301010010", "BPI", "2"},
      // Both bounds, inclusive.
      {17, "0301010020", "BPI", "2"},
      {18, "0301010020", "BPI", "0"},
      {60, "0301010020", "BPI", "0"},
      {61, "0301010020", "APA", "2"},
      // Either bound at 999 drops both, the 0-130 range too.
      {200, "0301010030", "BPI", "0"},
      {5, "0301010040", "BPI", "0"},
      {-5, "0301010040", "BPA", "0"},
      // PA_IDEBPA "N" frees BPA-C lines only.
      {5, "0301010050", "BPA", "0"},
      {5, "0301010050", "BPI", "2"},
      // A procedure missing from the catalogue has no limits.
      {50, "0301019990", "BPI", "0"},
      {140, "0301019990", "BPI", "2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_IDADE(c.age, "202401", c.procedure, c.origin), c.verdict)
        << c.age << " " << c.procedure << " " << c.origin;
  // The limits are those of the line's competence.
  EXPECT_EQ(CRIT_IDADE(17, "202402", "0301010020", "BPI"), "0");
}

}  // namespace
}  // namespace kav
