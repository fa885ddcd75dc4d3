#include "consistency/bpa_rules/crit_cns_prf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "intake/validators/competence_dates.h"
#include "rule_fixture.h"

namespace kav {
namespace {

constexpr const char* kUnit = "1234560";
constexpr const char* kOtherUnit = "7654324";
constexpr const char* kCbo = "225125";
constexpr const char* kDoctor = "898001160674355";
constexpr const char* kNurse = "702503123456788";
constexpr const char* kDentist = "198765432100003";
constexpr const char* kUnregistered = "700000000000005";
constexpr const char* kTeam = "000012340001";  // sequence 00001234, area 0001
constexpr const char* kOtherTeam = "000056780002";
constexpr const char* kIne = "0000123456";
constexpr const char* kOtherIne = "0000654321";

// One professional row: competence, establishment, CNS, bond period, team
// (sequence + area) and INE.
Row Professional(const char* competence, const char* unit, const char* cns, const char* first,
                 const char* last, const std::string& team = "", const char* ine = "") {
  return {{"PRF_CMP", competence},
          {"PRF_CNES", unit},
          {"PRF_CBO", kCbo},
          {"PRF_CNS", cns},
          {"PRF_DTINI", first},
          {"PRF_DTFIM", last},
          {"PRF_SEQ", team.substr(0, std::min<size_t>(team.size(), 8))},
          {"PRF_AREA", team.size() > 8 ? team.substr(8) : ""},
          {"PRF_INE", ine}};
}

class CnsPrfTest : public RuleTest {
 protected:
  CnsPrfTest() { Table("PRFIRR"); }

  void Irregular(const char* competence, const char* unit, const char* cns) {
    Table("PRFIRR", {{{"PRF_MVM", competence}, {"PRF_CNES", unit}, {"PRF_CNS", cns}}});
  }
};

struct Case {
  const char* what;
  const char* open = "202406";
  const char* competence = "202406";
  const char* kind = "BPI";
  const char* cns = kDoctor;
  const char* team = "";
  const char* unit = kUnit;
  const char* date = "";
  const char* instrument = "BPI";
  const char* report = "";
  const char* ine = "";
  const char* program = "BPA";
  const char* verdict = "0";
};

void Judge(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    set_current_competence(c.open);
    EXPECT_EQ(CRIT_CNS_PRF(c.competence, c.kind, c.cns, c.team, kCbo, c.unit, c.date, c.instrument,
                           c.report, c.ine, c.program),
              c.verdict)
        << c.what;
  }
}

TEST_F(CnsPrfTest, ByEstablishment) {
  Table("UPSPRF", {Professional("202406", kUnit, kDoctor, "20240101", "20241231"),
                   Professional("202406", kUnit, kNurse, "20240101", "20241231"),
                   Professional("202406", kUnit, kDentist, "20240101", "20241231")});
  Irregular("202406", kUnit, kNurse);
  Irregular("202406", kOtherUnit, kDentist);
  Irregular("202405", kUnit, kDentist);
  Judge({
      {.what = "registered"},
      {.what = "in another establishment", .unit = kOtherUnit, .verdict = "C"},
      {.what = "not registered", .cns = kUnregistered, .verdict = "C"},
      {.what = "irregular here", .cns = kNurse, .verdict = "T"},
      {.what = "irregular elsewhere or in another month", .cns = kDentist},
      // A competence before the open one is looked for in up to six later.
      {.what = "six months later", .competence = "202312"},
      {.what = "seven months later", .competence = "202311", .verdict = "C"},
      {.what = "not after the open competence",
       .open = "202405",
       .competence = "202312",
       .verdict = "C"},
      {.what = "the team is not read from 201508", .team = kTeam},
  });
}

TEST_F(CnsPrfTest, DateOfCare) {
  Table("UPSPRF", {Professional("202404", kUnit, kDoctor, "20240401", "20240410"),
                   Professional("202404", kUnit, kDoctor, "20240420", ""),
                   // Bonds that move from one month to the next.
                   Professional("202403", kUnit, kNurse, "20240301", "20240331"),
                   Professional("202404", kUnit, kNurse, "20240401", "20240430"),
                   Professional("202402", kUnit, kDentist, "20240201", "20240210")});
  Judge({
      {.what = "in the first bond", .competence = "202404", .date = "20240405"},
      {.what = "in an open-ended bond", .competence = "202404", .date = "20240425"},
      {.what = "between the bonds", .competence = "202404", .date = "20240415", .verdict = "Y"},
      {.what = "not a day", .competence = "202404", .date = "20240431", .verdict = "Y"},
      // A date of another month is looked up again in its own month.
      {.what = "bonded in the month of the date",
       .competence = "202403",
       .cns = kNurse,
       .date = "20240415"},
      {.what = "the date's month without rows",
       .competence = "202404",
       .cns = kNurse,
       .date = "20240515",
       .verdict = "C"},
      // Found in a later month, out of the bond, and looked up again in the
      // month of the date where it is not: the retries stop.
      {.what = "a chain of retries",
       .competence = "202401",
       .cns = kDentist,
       .date = "20240115",
       .verdict = "Y"},
  });
}

TEST_F(CnsPrfTest, ByTeam) {
  Table("UPSPRF", {Professional("201506", kUnit, kDoctor, "20150101", "20151231", kTeam),
                   Professional("201506", kOtherUnit, kNurse, "20150101", "20150615", kOtherTeam),
                   Professional("201507", kUnit, kDentist, "20150101", "", kTeam),
                   Professional("201506", kUnit, kUnregistered, "20150101", "")});
  Irregular("201507", kOtherUnit, kNurse);
  Judge({
      {.what = "in the team", .open = "201507", .competence = "201506", .team = kTeam},
      {.what = "in another team",
       .open = "201507",
       .competence = "201506",
       .team = kOtherTeam,
       .verdict = "C"},
      // The team of another establishment: its rows and its irregular list.
      {.what = "the team anywhere",
       .open = "201508",
       .competence = "201506",
       .cns = kNurse,
       .team = kOtherTeam,
       .date = "20150610"},
      {.what = "out of the bond anywhere",
       .open = "201508",
       .competence = "201506",
       .cns = kNurse,
       .team = kOtherTeam,
       .date = "20150620",
       .verdict = "Y"},
      {.what = "irregular there",
       .open = "201507",
       .competence = "201506",
       .cns = kNurse,
       .team = kOtherTeam,
       .verdict = "T"},
      // By team, later competences are looked up as far as the open one.
      {.what = "seven months later",
       .open = "201507",
       .competence = "201412",
       .cns = kDentist,
       .team = kTeam},
      {.what = "not in a team",
       .open = "201507",
       .competence = "201412",
       .cns = kDentist,
       .verdict = "C"},
      // Home care is looked up by team even without one.
      {.what = "home care without team",
       .open = "201507",
       .competence = "201506",
       .kind = "AD",
       .cns = kUnregistered,
       .instrument = "RAAS",
       .program = "AD"},
      {.what = "home care, professional only in a team",
       .open = "201507",
       .competence = "201506",
       .kind = "AD",
       .instrument = "RAAS",
       .program = "AD",
       .verdict = "C"},
      {.what = "psychosocial care",
       .open = "201507",
       .competence = "201506",
       .kind = "PSI",
       .instrument = "RAAS",
       .program = "PSI"},
  });
}

TEST_F(CnsPrfTest, ByIne) {
  Table("UPSPRF",
        {Professional("202406", kUnit, kDoctor, "20240101", "", "", kIne),
         Professional("202406", kOtherUnit, kNurse, "20240101", "20240131", "", kOtherIne),
         Professional("201507", kUnit, kDoctor, "20150101", "")});
  Irregular("202406", kOtherUnit, kNurse);
  Judge({
      {.what = "in the INE", .ine = kIne},
      {.what = "in another INE", .ine = kOtherIne, .verdict = "C"},
      {.what = "not in an INE", .cns = kNurse, .verdict = "C"},
      {.what = "the INE anywhere, out of the bond",
       .cns = kNurse,
       .date = "20240610",
       .ine = kOtherIne,
       .verdict = "Y"},
      {.what = "the INE anywhere, irregular there",
       .cns = kNurse,
       .date = "20240110",
       .ine = kOtherIne,
       .verdict = "T"},
      // Before 201508 the INE is not read.
      {.what = "an INE before 201508", .open = "201507", .competence = "201507", .ine = kIne},
  });
}

TEST_F(CnsPrfTest, CardsAndExemptions) {
  Table("UPSPRF");
  Irregular("201307", kUnit, kNurse);
  Judge({
      {.what = "invalid card", .cns = "898001160674356", .verdict = "L"},
      {.what = "no card", .cns = "", .verdict = "L"},
      {.what = "no card before 200406",
       .open = "200405",
       .competence = "200405",
       .cns = "",
       .verdict = "C"},
      {.what = "programme without registry search", .cns = kUnregistered, .program = "TULVENA"},
      {.what = "programme without registry search", .cns = kUnregistered, .program = "KETHRA"},
      {.what = "an invalid card even so", .cns = "1", .program = "BROSSEL", .verdict = "L"},
      // Report type 06 in 06-07/2013 tests the irregular list only.
      {.what = "report 06", .open = "201307", .competence = "201306", .report = "06"},
      {.what = "report 06, irregular",
       .open = "201307",
       .competence = "201307",
       .cns = kNurse,
       .report = "06",
       .verdict = "T"},
      {.what = "report 06 in 08/2013",
       .open = "201308",
       .competence = "201308",
       .report = "06",
       .verdict = "C"},
      {.what = "report 01",
       .open = "201307",
       .competence = "201307",
       .report = "01",
       .verdict = "C"},
  });
}

TEST_F(CnsPrfTest, ApacCodes) {
  Table("UPSPRF", {Professional("202406", kUnit, kDoctor, "20240101", "20240131"),
                   Professional("202406", kUnit, kNurse, "20240101", "")});
  Irregular("202406", kUnit, kNurse);
  Judge({
      {.what = "clean", .kind = "APA", .instrument = "APAC", .verdict = ""},
      {.what = "irregular", .kind = "APA", .cns = kNurse, .instrument = "APAC", .verdict = "AQ"},
      {.what = "not registered",
       .kind = "APA",
       .cns = kUnregistered,
       .instrument = "APAC",
       .verdict = "AP"},
      {.what = "out of the bond",
       .kind = "APA",
       .date = "20240615",
       .instrument = "APAC",
       .verdict = "AP"},
      {.what = "invalid card", .kind = "APA", .cns = "1", .instrument = "APAC", .verdict = "AR"},
      // Before 201306 an APAC may leave the professional blank.
      {.what = "no card before 201306",
       .open = "201305",
       .competence = "201305",
       .kind = "APA",
       .cns = "",
       .instrument = "APAC",
       .verdict = ""},
      {.what = "no card from 201306",
       .open = "201306",
       .competence = "201306",
       .kind = "APA",
       .cns = "",
       .instrument = "APAC",
       .verdict = "AR"},
  });
}

}  // namespace
}  // namespace kav
