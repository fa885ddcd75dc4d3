#include "consistency/rules/crit_cid.h"

#include <gtest/gtest.h>

#include "intake/validators/competence_dates.h"
#include "rule_fixture.h"

namespace kav {
namespace {

constexpr const char* kContexts[] = {"CORPO", "MEDIC", "AD", "BPI", "OUTRO"};

class CritCidTest : public RuleTest {
 protected:
  CritCidTest() {
    Table("CID", {Cid("A000", "", "000"), Cid("B020", "", "000"), Cid("C500", "", "002"),
                  Cid("Q281", "", "000"), Cid("N400", "1", "000"), Cid("O800", "3", "000"),
                  Cid("B010", "", "000", "200801", "201512")});
    // 030101007 lists its CIDs and wants an associated one; 030101008 and
    // 020302003 list none.
    for (const char* competence : {"202401", "200809"}) {
      Procedure(competence, "030101007", {{"PA_EXIGCAS", "S"}});
      Table("PACID",
            {{{"PACID_CMP", competence}, {"PACID_PA", "030101007"}, {"PACID_CID", "A000"}}});
    }
    Procedure("202401", "030101008");
    Procedure("202401", "020302003");
    Procedure("200809", "030101009", {{"PA_LAUDO", "01"}});
    Table("PACID", {{{"PACID_CMP", "200809"}, {"PACID_PA", "030101009"}, {"PACID_CID", "A000"}}});
  }

  static Row Cid(const std::string& code, const std::string& sex, const std::string& fields,
                 const std::string& first = "200801", const std::string& last = "999999") {
    return {{"CD_COD", code},
            {"RESTRSEXO", sex},
            {"CAMPOS_RAD", fields},
            {"CMP_INI", first},
            {"CMP_FIM", last}};
  }
};

TEST_F(CritCidTest, SituationsByContext) {
  struct Case {
    const char* cid;
    const char* competence;
    const char* procedure;
    const char* sex;
    const char* role;
    bool force;
    const char* verdicts[5];  // CORPO, MEDIC, AD, BPI, another context
  } cases[] = {
      // Principal empty; "0000" and "1111" are empty too.
      {"", "202401", "0301010072", "M", "PRINC", false, {"43", "M", "1", "1", "1"}},
      {"1111", "202401", "0203020030", "M", "PRINC", false, {"43", "M", "1", "1", "1"}},
      // ... of a procedure that lists no CIDs: a BPA-I line may leave it.
      {"0000", "202401", "0301010080", "M", "PRINC", false, {"43", "M", "1", "0", "1"}},
      // Associated empty where the procedure wants one.
      {"", "202401", "0301010072", "M", "ASSOC", false, {"AV", "M", "1", "1", "1"}},
      {"", "202401", "0301010080", "M", "ASSOC", false, {"", "0", "0", "0", "0"}},
      {"0000", "202401", "0301010072", "M", "SECUN", false, {"", "0", "0", "0", "0"}},
      // Not in CID, or no row valid in the competence.
      {"Z999", "202401", "0301010080", "M", "SECUN", false, {"9Q", "M", "M", "3", "3"}},
      {"B010", "202401", "0301010080", "M", "SECUN", false, {"9Q", "M", "M", "3", "3"}},
      {"B010", "201512", "0301010080", "M", "SECUN", false, {"", "0", "0", "0", "0"}},
      // Sex restrictions, up to 201804.
      {"O800", "201804", "0301010080", "M", "PRINC", false, {"4C", "O", "O", "4", "4"}},
      {"N400", "201804", "0301010080", "F", "SECUN", false, {"4B", "O", "O", "4", "4"}},
      {"O800", "201804", "0301010080", "F", "PRINC", false, {"", "0", "0", "0", "0"}},
      {"N400", "201804", "0301010080", "M", "PRINC", false, {"", "0", "0", "0", "0"}},
      {"O800", "201805", "0301010080", "M", "PRINC", false, {"", "0", "0", "0", "0"}},
      // A principal the procedure does not list.
      {"B020", "202401", "0301010072", "M", "PRINC", false, {"9Q", "N", "N", "2", "2"}},
      {"A000", "202401", "0301010072", "M", "PRINC", false, {"", "0", "0", "0", "0"}},
      {"B020", "202401", "0301010072", "M", "SECUN", false, {"", "0", "0", "0", "0"}},
      {"B020", "202401", "0301010080", "M", "PRINC", false, {"", "0", "0", "0", "0"}},
      // Before 200810 only APAC reports "01" or a forced test.
      {"B020", "200809", "0301010072", "M", "PRINC", false, {"", "0", "0", "0", "0"}},
      {"B020", "200809", "0301010072", "M", "PRINC", true, {"9Q", "N", "N", "2", "2"}},
      {"B020", "200809", "0301010090", "M", "PRINC", false, {"9Q", "N", "N", "2", "2"}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(CRIT_CID(c.cid, c.competence, c.procedure, c.sex, c.role, kContexts[i], c.force),
                c.verdicts[i])
          << c.cid << " " << c.competence << " " << c.procedure << " " << c.role << " "
          << kContexts[i];
}

TEST_F(CritCidTest, BeforeOpenCompetence201607AnyRowOfTheCode) {
  set_current_competence("201606");
  EXPECT_EQ(CRIT_CID("B010", "202401", "0301010080", "M", "SECUN", "BPI"), "0");
  EXPECT_EQ(CRIT_CID("Z999", "202401", "0301010080", "M", "SECUN", "BPI"), "3");
  set_current_competence("201607");
  EXPECT_EQ(CRIT_CID("B010", "202401", "0301010080", "M", "SECUN", "BPI"), "3");
}

TEST_F(CritCidTest, TopographyOfAnIrradiatedArea) {
  struct Case {
    const char* cid;
    const char* start;
    const char* attendance;
    const char* verdict;
  } cases[] = {
      {"Z999", "20090315", "04", "9Q"},
      // Not a neoplasm, starts 200807 to 201007.
      {"A000", "20090315", "01", "89"},
      {"A000", "20100731", "01", "89"},
      {"A000", "20080630", "01", ""},
      {"C500", "20090315", "04", ""},
      // A listed exception passes "89" but not "92" without fields.
      {"Q281", "20090315", "01", ""},
      {"Q281", "20090315", "04", "92"},
      // Radiotherapy without radiation fields, starts 200807 to 201104.
      {"A000", "20100801", "04", "92"},
      {"A000", "20110430", "04", "92"},
      {"A000", "20110501", "04", ""},
      {"A000", "20100801", "01", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VRF_CIDTOP(c.cid, "202401", "0301010080", "M", c.start, c.attendance), c.verdict)
        << c.cid << " " << c.start << " " << c.attendance;
}

}  // namespace
}  // namespace kav
