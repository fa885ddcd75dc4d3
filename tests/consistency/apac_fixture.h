// Rows of APAC and RAAS records for the rule tests: a clean record of one
// establishment and patient, changed by each case in the fields it is
// about.
#pragma once

#include <string>

#include "intake/validators/check_digits.h"
#include "rule_fixture.h"

namespace kav {

namespace apac_fixture {
inline constexpr const char* kOpen = "202406";
inline constexpr const char* kUnit = "1234560";
inline constexpr const char* kPatient = "198765432100003";
inline constexpr const char* kCpf = "52998224725";
inline constexpr const char* kNumber = "3524200000013";
}  // namespace apac_fixture

class ApacRuleTest : public RuleTest {
 protected:
  // An APA row: an initial APAC of the open competence, its patient and
  // dates in the competence, its principal `principal` (9 digits).
  static Row Apac(const std::string& principal, const Row& changes = {}) {
    using namespace apac_fixture;
    return Changed({{"APA_UID", kUnit},
                    {"APA_NUM", kNumber},
                    {"APA_CMP", kOpen},
                    {"APA_MVM", kOpen},
                    {"APA_TPAPAC", "1"},
                    {"APA_TPATEN", "02"},
                    {"APA_PRIPAL", principal},
                    {"APA_DTINIC", "20240601"},
                    {"APA_DTFIM", "20240630"},
                    {"APA_CNSPCT", kPatient},
                    {"APA_CPFPCT", kCpf},
                    {"APA_SEXPCN", "F"},
                    {"APA_DTNASC", "19800115"},
                    {"APA_RACA", "01"},
                    {"APA_NMPCN", "MARIA"},
                    {"APA_FLER", "WW"},
                    {"APA_INERPP", "N"}},
                   changes);
  }

  // A PAP row of that APAC: sequence `seq`, procedure `procedure` (9
  // digits; the check digit is added).
  static Row Pap(const std::string& seq, const std::string& procedure, const Row& changes = {}) {
    using namespace apac_fixture;
    return Changed({{"PAP_UID", kUnit},
                    {"PAP_NUM", kNumber},
                    {"PAP_CMP", kOpen},
                    {"PAP_MVM", kOpen},
                    {"PAP_SEQ", seq},
                    {"PAP_PA", DIG_PA(procedure)},
                    {"PAP_QT_P", "1"},
                    {"PAP_ORG", "APA"},
                    {"PAP_FLPA", "0"},
                    {"PAP_FLEMA", "0"},
                    {"PAP_FLCBO", "0"},
                    {"PAP_FLQT", "0"},
                    {"PAP_FLER", "0"}},
                   changes);
  }

  // A RAS row: home care ("AD ") of the open competence.
  static Row Raas(const Row& changes = {}) {
    using namespace apac_fixture;
    return Changed({{"RA_INSRG", "AD "},
                    {"RA_UID", kUnit},
                    {"RA_CMP", kOpen},
                    {"RA_MVM", kOpen},
                    {"RA_CNSPCT", kPatient},
                    {"RA_CPFPCT", kCpf},
                    {"RA_DTINIC", "20240601"},
                    {"RA_DTFIM", "20240630"},
                    {"RA_NMPCN", "MARIA"},
                    {"RA_SEXPCN", "F"},
                    {"RA_DTNASC", "19800115"},
                    {"RA_RACA", "01"},
                    {"RA_FLER", "WW"},
                    {"RA_INERPP", "N"}},
                   changes);
  }

  // A RAPA row of that RAAS.
  static Row Rapa(const std::string& procedure, const Row& changes = {}) {
    using namespace apac_fixture;
    return Changed({{"RAPA_INSRG", "AD "},
                    {"RAPA_UID", kUnit},
                    {"RAPA_CMP", kOpen},
                    {"RAPA_MVM", kOpen},
                    {"RAPA_CNSPC", kPatient},
                    {"RAPA_CPFPC", kCpf},
                    {"RAPA_DTINI", "20240601"},
                    {"RAPA_PA", DIG_PA(procedure)},
                    {"RAPA_DTREA", "20240610"},
                    {"RAPA_QT_P", "1"},
                    {"RAPA_ORG", "RAS"},
                    {"RAPA_FLPA", "0"},
                    {"RAPA_FLEMA", "0"},
                    {"RAPA_FLCBO", "0"},
                    {"RAPA_FLQT", "0"},
                    {"RAPA_FLER", "0"}},
                   changes);
  }
};

}  // namespace kav
