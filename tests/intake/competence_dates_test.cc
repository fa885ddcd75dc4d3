#include "intake/validators/competence_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"

namespace kav {
namespace {

TEST(CompetenceArithmetic, MovesAcrossYears) {
  set_current_competence("202401");
  EXPECT_EQ(DECMVMCTR(-1), "202312");
  EXPECT_EQ(DECMVMCTR(0), "202401");
  EXPECT_EQ(DECMVMCTR(-13), "202212");
  EXPECT_EQ(DECMVMCTR(12), "202501");
  EXPECT_EQ(DECCMP("202412", 1), "202501");
  EXPECT_EQ(DECCMP("20241231", 2), "202502");  // a date moves by its month
  EXPECT_EQ(DECCMP("202403", -27), "202112");
  EXPECT_EQ(DECCMP("202403", -120000), "      ");  // before year 1
  EXPECT_EQ(SOMA1MES("202312"), "202401");
  EXPECT_EQ(SOMA2MES("202311"), "202401");
  EXPECT_EQ(SOMA2MES("202401"), "202403");
  for (const char* bad : {"      ", "202413", "202400", "2024", "2024AB"}) {
    EXPECT_EQ(DECCMP(bad, 1), "      ") << bad;
    EXPECT_EQ(SOMA1MES(bad), "      ") << bad;
  }
  set_current_competence("      ");
  EXPECT_EQ(DECMVMCTR(-1), "      ");
}

TEST(CompetenceArithmetic, MonthsUntilNotBelow) {
  struct Case { const char* a; const char* b; int months; };
  const Case cases[] = {
      {"202401", "202401", 0}, {"202403", "202401", 0}, {"202311", "202402", 3},
      {"199912", "202401", 289}, {"190001", "202401", 124 * 12},
      // Malformed values answer 0 at once.
      {"      ", "202401", 0}, {"202401", "      ", 0}, {"202313", "202401", 0},
      {"2023", "202401", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DIFCMP(c.a, c.b), c.months) << c.a << " " << c.b;
}

TEST(DateChecks, CalendarDays) {
  struct Case { const char* date; bool fdataok; bool valida; };
  const Case cases[] = {
      {"20240229", true, true},   {"20230229", false, false}, {"20241301", false, false},
      {"20240100", false, false}, {"00000101", false, false}, {"        ", false, false},
      {"2024010", false, false},  {"2024 101", false, false}, {"2024010A", false, false},
      {" 20240101", true, false},  // trimmed to 8 characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FDATAOK(c.date), c.fdataok) << c.date;
    EXPECT_EQ(DATA_VALIDA(c.date), c.valida) << c.date;
  }
}

TEST(Age, WholeYearsOr998) {
  struct Case { const char* care; const char* birth; const char* competence; int age; };
  const Case cases[] = {
      {"20240315", "20000315", "202403", 24},  // birthday
      {"20240314", "20000315", "202403", 23},  // the day before
      {"20240215", "20000315", "202403", 23},  // month before
      {"20240229", "20000229", "202402", 24},
      {"        ", "20000301", "202403", 24},  // blank care: first day of the competence
      {"        ", "20000302", "202403", 23},
      {"20240315", "20240315", "202403", 0},
      {"20240315", "18800101", "202403", 144},
      {"20240315", "18791231", "202403", 998},  // born before 1880
      {"20240315", "        ", "202403", 998},
      {"20240315", "20000230", "202403", 998},
      {"20240315", "20250101", "202403", 998},  // born after the care
      {"        ", "20000101", "      ", 998},
      {"20241301", "20000101", "202403", 998},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CALCIDADEBPI(c.care, c.birth, c.competence), c.age) << c.care << " " << c.birth;
  }
}

TEST(MonthName, ThreeLettersAndYear) {
  EXPECT_EQ(FM3A4("202401"), "JAN/2024");
  EXPECT_EQ(FM3A4("202312"), "DEZ/2023");
  EXPECT_EQ(FM3A4("202409", "-"), "SET-2024");
  EXPECT_EQ(FM3A4("202413"), "\?\?\?/2024");
  EXPECT_EQ(FM3A4("202400"), "\?\?\?/2024");
  EXPECT_EQ(FM3A4("2024  "), "\?\?\?/2024");
}

TEST(SimultaneousPeriods, OverlapWithDischargeEndingEarly) {
  struct Case {
    const char *sa, *ea, *da, *sb, *eb, *db;
    bool overlap;
  };
  const Case cases[] = {
      {"20240101", "20240131", "        ", "20240115", "20240215", "        ", true},
      {"20240115", "20240215", "        ", "20240101", "20240131", "        ", true},
      {"20240101", "20240131", "        ", "20240201", "20240228", "        ", false},
      {"20240201", "20240228", "        ", "20240101", "20240131", "        ", false},
      {"20240101", "20240131", "        ", "20240131", "20240228", "        ", true},  // touching
      {"20240101", "20240131", "20240110", "20240115", "20240215", "        ", false},
      {"20240120", "20240228", "        ", "20240101", "20240131", "20240110", false},
      {"20240101", "20240131", "20240220", "20240115", "20240215", "        ", true},  // later discharge ignored
      {"20240101", "99999999", "        ", "20230101", "99999999", "        ", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DTSIMULTANEAS(c.sa, c.ea, c.da, c.sb, c.eb, c.db), c.overlap) << c.sa << " " << c.sb;
  }
}

class DateValidators : public ::testing::Test {
 protected:
  DateValidators() : clock_(DateTime{*Date::from_ymd(2024, 3, 15), 10, 0, 0}), scoped_(&clock_) {
    set_current_competence("202403");
  }
  FixedClock clock_;
  ScopedClock scoped_;
};

TEST_F(DateValidators, StartAndBirth) {
  EXPECT_EQ(V_DTINVAL("20240301"), "");
  EXPECT_EQ(V_DTINVAL("20240401"), "21");
  EXPECT_EQ(V_DTINVAL("20240230"), "18");
  EXPECT_EQ(V_DTINVAL("        "), "18");
  EXPECT_EQ(V_DTNASC("19800101", "20240301"), "");
  EXPECT_EQ(V_DTNASC("20240302", "20240301"), "80");
  EXPECT_EQ(V_DTNASC("20240401", "20240501"), "39");  // birth month after the competence
  EXPECT_EQ(V_DTNASC("19801301", "20240301"), "39");
  EXPECT_EQ(V_DTNASC("        ", "20240301"), "39");
  EXPECT_EQ(V_DTNASC("19800101", "        "), "");  // the blank start is V_DTINVAL's finding
}

TEST_F(DateValidators, AuthorisationAndRequest) {
  EXPECT_EQ(V_DTAUTORIZACAO("20240305", "20240301"), "");
  EXPECT_EQ(V_DTAUTORIZACAO("20240228", "20240301"), "Z3");
  EXPECT_EQ(V_DTAUTORIZACAO("2024030 ", "20240301"), "Z5");
  set_current_competence("202003");
  EXPECT_EQ(V_DTAUTORIZACAO("2024030 ", "20240301"), "");

  set_current_competence("202505");
  EXPECT_EQ(V_DTSOLICITACAO("20250501", "20250510"), "");
  EXPECT_EQ(V_DTSOLICITACAO("20250511", "20250510"), "R4");
  EXPECT_EQ(V_DTSOLICITACAO("20251301", "20250510"), "Z6");
  EXPECT_EQ(V_DTSOLICITACAO("20251301", "20250410"), "");  // start month not after 202504
  set_current_competence("202504");
  EXPECT_EQ(V_DTSOLICITACAO("20251301", "20250510"), "");
}

TEST_F(DateValidators, DiagnosisKeepsTheLastFailure) {
  struct Case { const char *diag, *request, *auth, *discharge; std::string_view code; };
  const Case cases[] = {
      {"20240101", "20240201", "20240210", "20240301", ""},
      {"20240302", "20240201", "20240210", "20240301", "Z1"},  // all three fail
      {"20240205", "20240201", "20240210", "20240101", "Z2"},
      {"20240205", "20240210", "20240201", "20240101", "Z1"},
      {"20240205", "20240210", "20240211", "20240101", "Z0"},
      {"20240302", "        ", "        ", "        ", ""},  // blanks are skipped
      {"20240230", "20240301", "20240301", "20240301", "Z4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(V_DTDIAGNOSTICO(c.diag, c.request, c.auth, c.discharge), c.code) << c.diag;
  }
  set_current_competence("201912");
  EXPECT_EQ(V_DTDIAGNOSTICO("20240230", "", "", ""), "");
}

TEST_F(DateValidators, SurgeryDates) {
  // Only the first date ("NAO").
  EXPECT_EQ(V_DTCIRB("0000000000", "        ", "NAO"), "");
  EXPECT_EQ(V_DTCIRB("1", "        ", "NAO"), "H3");
  EXPECT_EQ(V_DTCIRB("0407010033", "20240315", "NAO"), "");  // today
  EXPECT_EQ(V_DTCIRB("0407010033", "20240316", "NAO"), "H3");
  EXPECT_EQ(V_DTCIRB("0407010033", "20240230", "NAO"), "H3");
  EXPECT_EQ(V_DTCIRB("0407010033", "20000101", "NAO", "", "20000101"), "9K");
  EXPECT_EQ(V_DTCIRB("0407010033", "20000102", "NAO", "", "20000101"), "");
  // The second procedure and its date.
  EXPECT_EQ(V_DTCIRB("0407010033", "20240101", "0000000000", "        "), "");
  EXPECT_EQ(V_DTCIRB("0407010033", "20240101", "0407010041", "        "), "H3");
  EXPECT_EQ(V_DTCIRB("0407010033", "20240101", "0407010041", "20240201"), "");
  EXPECT_EQ(V_DTCIRB("0407010033", "20240101", "0407010041", "20231231"), "H3");
  EXPECT_EQ(V_DTCIRB("0407010033", "20240101", "0407010041", "20240316"), "H3");
}

TEST_F(DateValidators, LowerBound) {
  for (auto* check : {&V_DTPDR, &V_DTCLI}) {
    EXPECT_EQ(check("20240110", "20240101"), "");
    EXPECT_EQ(check("20240101", "20240101"), "");
    EXPECT_EQ(check("20231231", "20240101"), "3A");
    EXPECT_EQ(check("        ", "20240101"), "3A");
    EXPECT_EQ(check("20241301", "20240101"), "3A");
    EXPECT_EQ(check("20240110", "        "), "");
  }
}

}  // namespace
}  // namespace kav
