#include "consistency/rules/rule_line.h"

#include <gtest/gtest.h>

#include "../intake/lookup_fixture.h"

namespace kav {
namespace {

TEST(RuleLineTest, ProgramOfABpaLineFromItsOrigin) {
  const std::pair<const char*, const char*> cases[] = {
      {"NAT", "PRENATAL"}, {"NAW", "PRENATAL"}, {"QVT", "TULVENA"}, {"QWD", "BROSSEL"},
      {"QKH", "KETHRA"},   {"BPA", "BPA"},      {"", "BPA"},        {"QZF", "BPA"}};
  for (const auto& [origin, program] : cases) EXPECT_EQ(bpa_program(origin), program) << origin;
}

// Each caller's arguments come from its tables as the callers pass them.
TEST_F(LookupTest, ArgumentsOfEachKindOfLine) {
  Table("BPI", {{{"BPI_PA", "0301010072"}, {"BPI_UID", "1234560"}, {"BPI_CMP", "202401"},
                 {"BPI_ORG", "QVT"}, {"BPI_CNSPAC", "898001160674356"}, {"BPI_CPFPCT", "52998224725"},
                 {"BPI_SRV", "121"}, {"BPI_CSF", "003"}, {"BPI_IDADE", "42"}, {"BPI_MVM", "202401"}}});
  RuleLine l = bpa_i_rule_line(*store_->table("BPI"), "202402");
  EXPECT_EQ(l.origin, "BPI");
  EXPECT_EQ(l.program, "TULVENA");
  EXPECT_EQ(l.patient_cns, "898001160674356");
  EXPECT_EQ(l.patient_cpf, "52998224725");
  EXPECT_EQ(l.service + l.service_class, "121003");
  EXPECT_EQ(l.age, 42);
  EXPECT_EQ(l.expected_movement, "202402");
  EXPECT_EQ(l.record, 1u);

  Table("APA", {{{"APA_NUM", "3526200000012"}, {"APA_CMP", "202401"}, {"APA_MVM", "202401"},
                 {"APA_CNSPCT", "898001160674356"}, {"APA_CPFPCT", "52998224725"},
                 {"APA_PRIPAL", "030402015"}, {"APA_SRV", "132"}, {"APA_CSF", "001"},
                 {"APA_SEXPCN", "F"}}});
  Table("PAP", {{{"PAP_NUM", "3526200000012"}, {"PAP_CMP", "202401"}, {"PAP_SEQ", "01"},
                 {"PAP_PA", "0304020150"}, {"PAP_ORG", "APA"}, {"PAP_MVM", "202401"}},
                {{"PAP_NUM", "3526200000012"}, {"PAP_CMP", "202401"}, {"PAP_SEQ", "02"},
                 {"PAP_PA", "0301100012"}, {"PAP_ORG", "APA"}, {"PAP_MVM", "202401"}}});
  xbase::Table& pap = *store_->table("PAP");
  ASSERT_TRUE(pap.GoTo(1).ok());
  l = apac_rule_line(pap, *store_->table("APA"));
  EXPECT_EQ(l.program, "APAC");
  EXPECT_EQ(l.authorization, "3526200000012");
  EXPECT_EQ(l.patient_cns, "");  // the patient is the APAC's CPF
  EXPECT_EQ(l.patient_cpf, "52998224725");
  EXPECT_EQ(l.principal, "030402015");
  EXPECT_EQ(l.sex, "F");
  EXPECT_EQ(l.service + l.service_class, "132001");
  ASSERT_TRUE(pap.GoTo(2).ok());
  l = apac_rule_line(pap, *store_->table("APA"));
  EXPECT_EQ(l.service + l.service_class, "");  // only the first row carries the service

  Table("RAS", {{{"RA_INSRG", "PSI"}, {"RA_MVM", "202401"}, {"RA_CNSPCT", "898001160674356"}}});
  Table("RAPA", {{{"RAPA_PA", "0301080208"}, {"RAPA_ORG", "RAS"}, {"RAPA_SRV", "115"},
                  {"RAPA_CSF", "001"}, {"RAPA_MVM", "202401"}}});
  l = raas_rule_line(*store_->table("RAPA"), *store_->table("RAS"));
  EXPECT_EQ(l.program, "PSI");
  EXPECT_EQ(l.patient_cns + l.patient_cpf, "");
  EXPECT_EQ(l.service + l.service_class, "115001");
}

}  // namespace
}  // namespace kav
