#include "intake/validators/establishment_checks.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"

namespace kav {
namespace {

// 1234560 and 1234561 (remainder 0: both digits), 3550303, 1000004.
class EstablishmentTest : public LookupTest {
 protected:
  EstablishmentTest() {
    Table("UPS", {{{"UPS_ID", "1234560"}, {"UPS_IN_ATV", "A"}},
                  {{"UPS_ID", "3550303"}, {"UPS_IN_ATV", "I"}}});
  }
};

TEST_F(EstablishmentTest, EstablishmentCode) {
  struct Case {
    const char* cnes;
    const char* code;
  } cases[] = {
      {"1234560", ""},   {"1234561", "03"},  // the other accepted digit, not registered
      {"3550303", "04"}, {"1000004", "03"},  {"1000005", "02"},
      {"0000000", "02"}, {"       ", "02"},  {"12345", "02"},
  };
  for (const Case& c : cases) {
    PCFLER = "??";
    EXPECT_EQ(V_CODUNI(c.cnes), c.code) << c.cnes;
    EXPECT_EQ(PCFLER, c.code) << c.cnes;
  }
  EXPECT_EQ(CRIT_CNESPRT("1000004"), "");
  EXPECT_EQ(CRIT_CNESPRT("1000005"), "AC");
  EXPECT_EQ(CRIT_CNESPRT("0000000"), "AC");
}

TEST_F(LookupTest, IssuingBody) {
  Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
  struct Case {
    const char* issuer;
    const char* code;
  } cases[] = {
      {"E350000001", ""},   {"E350000000", "E1"}, {"E35000    ", "E1"},
      {"E350010001", "E1"},  // characters 4-6 must be 000
      {"E200000001", "E1"},  // 20 is no unit
      {"E540000001", "E1"},  {"X350000001", "E1"}, {"", "E1"},
      {"M355030001", ""},   {"M355030000", "E1"}, {"M355030 01", "E1"},
      {"M355031001", "E1"},  // not a municipality of the table
      {"S351234560", ""},   {"U351000004", ""},   {"S351000005", "E1"},
      {"S350000000", "E1"}, {"U35123456", "E1"},
  };
  for (const Case& c : cases) EXPECT_EQ(VALIDAEMISSOR(c.issuer), c.code) << c.issuer;
}

TEST_F(LookupTest, ContractedEstablishmentAndHabilitations) {
  Table("UPSPRF", {{{"PRF_CMP", "202401"}, {"PRF_CNES", "1234560"}, {"PRF_TERCEI", "1000004"}}});
  EXPECT_EQ(CRIT_CNES_TERCEIRO("202401", "1234560", "1000004"), "0");
  EXPECT_EQ(CRIT_CNES_TERCEIRO("202402", "1234560", "1000004"), "p");
  EXPECT_EQ(CRIT_CNES_TERCEIRO("202401", "1000004", "1234560"), "p");
  EXPECT_EQ(CRIT_CNES_TERCEIRO("202401", "1234560", "       "), "p");

  // Two periods of one habilitation, one of another.
  Table("UPSHA", {{{"UPSHA_UPS", "1234560"}, {"UPSHA_HA", "0601"}, {"UPSHA_INI", "201001"},
                   {"UPSHA_FIM", "201512"}},
                  {{"UPSHA_UPS", "1234560"}, {"UPSHA_HA", "0601"}, {"UPSHA_INI", "202001"},
                   {"UPSHA_FIM", "209912"}},
                  {{"UPSHA_UPS", "1234560"}, {"UPSHA_HA", "0602"}, {"UPSHA_INI", "201601"},
                   {"UPSHA_FIM", "201612"}}});
  struct Case {
    const char* competence;
    const char* habilitation;
    bool held;
  } cases[] = {
      {"201001", "0601", true},  {"201512", "0601", true},  {"201601", "0601", false},
      {"202401", "0601", true},  {"200912", "0601", false}, {"201606", "0602", true},
      {"202401", "0602", false}, {"202401", "06", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VRF_CNES_HABILITACAO(c.competence, "1234560", c.habilitation), c.held)
        << c.competence << " " << c.habilitation;
  EXPECT_FALSE(VRF_CNES_HABILITACAO("202401", "1000004", "0601"));
}

}  // namespace
}  // namespace kav
