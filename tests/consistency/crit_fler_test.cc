#include "consistency/bpa_rules/crit_fler.h"

#include <gtest/gtest.h>

#include <functional>

#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "rule_fixture.h"

namespace kav {
namespace {

constexpr const char* kUnit = "1234560";
constexpr const char* kIdleUnit = "1111116";  // registered, not active
constexpr const char* kDoctor = "898001160674355";
constexpr const char* kIrregularDoctor = "702503123456788";
constexpr const char* kPatient = "198765432100003";
constexpr const char* kCpf = "52998224725";
constexpr const char* kCbo = "225125";
constexpr const char* kConsult = "030101007";
constexpr const char* kDemandsCns = "030101008";
constexpr const char* kSixMonths = "030101009";

class FlerTest : public RuleTest {
 protected:
  FlerTest() {
    set_current_competence("202406");
    Table("UPS",
          {{{"UPS_ID", kUnit}, {"UPS_IN_ATV", "A"}}, {{"UPS_ID", kIdleUnit}, {"UPS_IN_ATV", "I"}}});
    Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
    Table("CEP", {{{"CEP", "01001000"}, {"MUNICIPIO", "355030"}}});
    Cdn({{"54", "01"}, {"54", "05"}, {"61", "081"}});
    Table("PRFIRR", {{{"PRF_MVM", "202406"}, {"PRF_CNES", kUnit}, {"PRF_CNS", kIrregularDoctor}}});
    for (const char* t : {"PRD", "BPI"}) Table(t);
    Procedure("202406", kConsult);
    Procedure("202406", kDemandsCns, {{"PA_CNSPCN", "S"}});
    Procedure("202406", kSixMonths, {{"PA_6MESES", "S"}});
    // Allowed six months only in a competence that is not the open one.
    Procedure("202401", kConsult, {{"PA_6MESES", "S"}});
  }

  static FlerLine Consolidated(const std::string& competence, const std::string& procedure) {
    FlerLine l;
    l.kind = "BPA";
    l.competence = competence;
    l.establishment = kUnit;
    l.procedure = DIG_PA(procedure);
    l.sheet = "001";
    l.sequence = "01";
    return l;
  }

  // A line of a consultation on which every check passes.
  static FlerLine Individual() {
    FlerLine l = Consolidated("202406", kConsult);
    l.kind = "BPI";
    l.cbo = kCbo;
    l.professional_cns = kDoctor;
    l.origin = "BPA";
    l.patient_name = "MARIA DA SILVA";
    l.municipality = "355030";
    l.sex = "F";
    l.race = "01";
    l.nationality = "010";
    l.birth_date = "19800115";
    l.attendance_date = "20240610";
    l.care_character = "01";
    l.patient_cns = kPatient;
    l.postal_code = "01001000";
    l.street_type = "081";
    l.district = "CENTRO";
    l.street = "RUA DIREITA";
    l.house_number = "10";
    return l;
  }

  // Two lines at the same place and one at the next sequence, in the order
  // given; the table is left on another order and record.
  void Lines(const std::string& alias, const std::vector<Row>& rows) {
    Table(alias, rows);
    xbase::Table* t = store_->table(alias);
    ASSERT_TRUE(t->SetOrder(3).ok());
    ASSERT_TRUE(t->GoTo(2).ok());
  }

  void ExpectUnmoved(const std::string& alias) {
    const xbase::Table* t = store_->table(alias);
    EXPECT_EQ(t->order(), 3) << alias;
    EXPECT_EQ(t->recno(), 2u) << alias;
  }
};

struct WindowCase {
  const char* open;
  const char* competence;
  const char* procedure;
  const char* verdict;
};

TEST_F(FlerTest, CompetenceWindow) {
  Procedure("201106", kSixMonths, {{"PA_6MESES", "S"}});
  const WindowCase cases[] = {
      {"202406", "202407", kConsult, "2"},
      {"202406", "202406", kConsult, "0"},
      {"202406", "202403", kConsult, "0"},
      {"202406", "202402", kConsult, "1"},
      {"202406", "202401", kSixMonths, "0"},
      {"202406", "202312", kSixMonths, "1"},
      // The allowance is read in the open competence, not the line's.
      {"202406", "202401", kConsult, "1"},
      // Six months are allowed only from 201107.
      {"201106", "201101", kSixMonths, "1"},
      // Screening of 01/2015 presented in 05/2015, and nothing else.
      {"201505", "201501", "020301001", "0"},
      {"201505", "201501", "020403018", "0"},
      {"201505", "201501", kConsult, "1"},
      {"201505", "201412", "020301001", "1"},
      {"201506", "201501", "020301001", "1"},
      // A month outside 01-12 lies outside the window, after the open
      // competence or before it.
      {"202406", "202413", kConsult, "1"},
      {"202406", "202400", kConsult, "1"},
      {"202406", "2024", kConsult, "1"},
  };
  for (const WindowCase& c : cases) {
    set_current_competence(c.open);
    EXPECT_EQ(CRIT_FLER(Consolidated(c.competence, c.procedure)), c.verdict)
        << c.open << " " << c.competence << " " << c.procedure;
  }
}

TEST_F(FlerTest, EstablishmentCode) {
  const std::pair<const char*, const char*> cases[] = {
      {kUnit, "0"}, {"1234568", "6"}, {"0000000", "6"}, {"7654324", "5"}, {kIdleUnit, "4"},
  };
  for (const auto& [unit, verdict] : cases) {
    FlerLine l = Consolidated("202406", kConsult);
    l.establishment = unit;
    EXPECT_EQ(CRIT_FLER(l), verdict) << unit;
  }
}

TEST_F(FlerTest, RepeatedConsolidatedLines) {
  auto row = [](const char* sequence) {
    return Row{{"PRD_UID", kUnit},
               {"PRD_CMP", "202406"},
               {"PRD_FLH", "001"},
               {"PRD_SEQ", sequence},
               {"PRD_PA", DIG_PA(kConsult)}};
  };
  Lines("PRD", {row("01"), row("01"), row("02")});
  FlerLine l = Consolidated("202406", kConsult);
  for (uint32_t record : {1u, 2u}) {
    l.record = record;
    EXPECT_EQ(CRIT_FLER(l), "7") << record;
  }
  l.sequence = "02";
  l.record = 3;
  EXPECT_EQ(CRIT_FLER(l), "0");
  // A line not yet stored meets the stored one.
  l.record = 0;
  EXPECT_EQ(CRIT_FLER(l), "7");
  l.sequence = "03";
  EXPECT_EQ(CRIT_FLER(l), "0");
  // A consolidated line ends before the patient checks.
  l.professional_cns = "1";
  EXPECT_EQ(CRIT_FLER(l), "0");
  ExpectUnmoved("PRD");
}

TEST_F(FlerTest, RepeatedIndividualLines) {
  auto row = [](const char* cbo) {
    return Row{{"BPI_UID", kUnit}, {"BPI_CMP", "202406"}, {"BPI_CNSMED", kDoctor},
               {"BPI_CBO", cbo},   {"BPI_FLH", "001"},    {"BPI_SEQ", "01"}};
  };
  Lines("BPI", {row(kCbo), row(kCbo), row("225130")});
  Cdn({{"50", "225130"}});
  FlerLine l = Individual();
  for (uint32_t record : {1u, 2u}) {
    l.record = record;
    EXPECT_EQ(CRIT_FLER(l), "7") << record;
  }
  l.cbo = "225130";
  l.record = 3;
  EXPECT_EQ(CRIT_FLER(l), "0");
  l.professional_cns = kIrregularDoctor;
  l.record = 0;
  EXPECT_EQ(CRIT_FLER(l), "T");
  ExpectUnmoved("BPI");
}

struct LineCase {
  const char* what;
  std::function<void(FlerLine&)> change;
  const char* verdict;
};

TEST_F(FlerTest, IndividualLine) {
  const LineCase cases[] = {
      {"clean", [](FlerLine&) {}, "0"},
      {"later competence", [](FlerLine& l) { l.competence = "202407"; }, "2"},
      {"irregular professional", [](FlerLine& l) { l.professional_cns = kIrregularDoctor; }, "T"},
      {"no name", [](FlerLine& l) { l.patient_name = ""; }, "G"},
      {"no municipality", [](FlerLine& l) { l.municipality = ""; }, "G"},
      {"no birth date", [](FlerLine& l) { l.birth_date = ""; }, "G"},
      {"no such birth day", [](FlerLine& l) { l.birth_date = "19800230"; }, "G"},
      {"no such attendance day", [](FlerLine& l) { l.attendance_date = "20240631"; }, "J"},
      {"sex", [](FlerLine& l) { l.sex = "X"; }, "H"},
      {"race", [](FlerLine& l) { l.race = "77"; }, "I"},
      {"ethnic group of a non-indigenous", [](FlerLine& l) { l.ethnic_group = "0001"; }, "R"},
      // Only procedures of groups 0302 and 080301 may leave the date blank.
      {"no attendance date", [](FlerLine& l) { l.attendance_date = ""; }, "J"},
      {"no date, group 0302",
       [](FlerLine& l) {
         l.attendance_date = "";
         l.procedure = DIG_PA("030201001");
       },
       "0"},
      {"no date, group 080301",
       [](FlerLine& l) {
         l.attendance_date = "";
         l.procedure = DIG_PA("080301001");
       },
       "0"},
      {"a date is still tested in group 0302",
       [](FlerLine& l) {
         l.attendance_date = "20240701";
         l.procedure = DIG_PA("030201001");
       },
       "J"},
      {"attended on the day of birth", [](FlerLine& l) { l.birth_date = "20240610"; }, "0"},
      {"attended the day before birth",
       [](FlerLine& l) {
         l.birth_date = "20240612";
         l.attendance_date = "20240611";
       },
       "J"},
      {"attended before 10/2007", [](FlerLine& l) { l.attendance_date = "20070930"; }, "J"},
      {"attended after the competence", [](FlerLine& l) { l.attendance_date = "20240701"; }, "J"},
      {"attended in an earlier month", [](FlerLine& l) { l.attendance_date = "20240315"; }, "0"},
      // A patient without documents, for a procedure that demands the CNS.
      {"undocumented, CNS demanded",
       [](FlerLine& l) {
         l.patient_cns = "";
         l.procedure = DIG_PA(kDemandsCns);
       },
       "L"},
      {"zero documents, CNS demanded",
       [](FlerLine& l) {
         l.patient_cns = "000000000000000";
         l.patient_cpf = "00000000000";
         l.procedure = DIG_PA(kDemandsCns);
       },
       "L"},
      {"undocumented, urgent care",
       [](FlerLine& l) {
         l.patient_cns = "";
         l.procedure = DIG_PA(kDemandsCns);
         l.care_character = "02";
       },
       "0"},
      {"undocumented, prenatal programme",
       [](FlerLine& l) {
         l.patient_cns = "";
         l.procedure = DIG_PA(kDemandsCns);
         l.origin = "NAT";
       },
       "0"},
      {"undocumented, CNS not demanded", [](FlerLine& l) { l.patient_cns = ""; }, "0"},
      {"with a CPF only",
       [](FlerLine& l) {
         l.patient_cns = "";
         l.patient_cpf = kCpf;
         l.procedure = DIG_PA(kDemandsCns);
       },
       "0"},
      // Documents given alone are tested.
      {"invalid patient CNS", [](FlerLine& l) { l.patient_cns = "198765432100004"; }, "L"},
      {"invalid CPF",
       [](FlerLine& l) {
         l.patient_cns = "";
         l.patient_cpf = "52998224726";
       },
       "J"},
      {"invalid professional CNS", [](FlerLine& l) { l.professional_cns = "898001160674356"; },
       "L"},
      {"no professional CNS", [](FlerLine& l) { l.professional_cns = ""; }, "L"},
      {"unknown municipality", [](FlerLine& l) { l.municipality = "355031"; }, "8"},
      {"unknown postal code", [](FlerLine& l) { l.postal_code = "99999999"; }, "Z"},
      {"unknown street type", [](FlerLine& l) { l.street_type = "999"; }, "K"},
      {"no house number", [](FlerLine& l) { l.house_number = ""; }, "K"},
  };
  for (const LineCase& c : cases) {
    FlerLine l = Individual();
    c.change(l);
    EXPECT_EQ(CRIT_FLER(l), c.verdict) << c.what;
  }
}

// From attendances of 07/2026 a procedure may demand the CPF; before 2012 a
// foreign patient without documents ends the checks accepted.
TEST_F(FlerTest, DatedIdentification) {
  set_current_competence("202607");
  Procedure("202607", kConsult, {{"PA_CPFPCN", "S"}});
  FlerLine l = Individual();
  l.competence = "202607";
  l.attendance_date = "20260701";
  l.patient_cns = "";
  EXPECT_EQ(CRIT_FLER(l), "L");
  l.attendance_date = "20260630";
  EXPECT_EQ(CRIT_FLER(l), "0");
  l.patient_cpf = kCpf;
  l.attendance_date = "20260701";
  EXPECT_EQ(CRIT_FLER(l), "0");

  set_current_competence("201112");
  Procedure("201112", kDemandsCns, {{"PA_CNSPCN", "S"}});
  l = Individual();
  l.competence = "201112";
  l.attendance_date = "20111201";
  l.procedure = DIG_PA(kDemandsCns);
  l.patient_cns = "";
  EXPECT_EQ(CRIT_FLER(l), "L");
  l.nationality = "024";
  l.professional_cns = "1";
  EXPECT_EQ(CRIT_FLER(l), "0");
  l.competence = "201201";
  l.attendance_date = "20120110";
  set_current_competence("201201");
  Procedure("201201", kDemandsCns, {{"PA_CNSPCN", "S"}});
  EXPECT_EQ(CRIT_FLER(l), "L");
}

}  // namespace
}  // namespace kav
