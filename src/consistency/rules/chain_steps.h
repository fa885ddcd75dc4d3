// The steps of the procedure chain, each answering "0" or its finding for
// one line. The chain (crit_pa.cc) runs them in order.
#pragma once

#include <string_view>

#include "consistency/rules/rule_line.h"
#include "consistency/rules/rule_session.h"
#include "consistency/rules/verdict.h"

namespace kav {

// What every step of one line sees.
struct ChainLine {
  const RuleLine& line;
  const ProcedureFacts& procedure;
  const EstablishmentFacts& establishment;
  RuleSession& session;
  bool sex_test;
  Verdict* verdict;  // a step that names another line fills it
};

// The 5th character of an authorization ("" when shorter).
inline std::string_view fifth_digit(std::string_view authorization) {
  return authorization.size() >= 5 ? authorization.substr(4, 1) : std::string_view();
}

// Registry steps: the conditioned rule 0001, services, the queue programme,
// habilitations.
char VRF_REG_CONDICIONADAS(const ChainLine& c);
char VRF_SRV_PA(const ChainLine& c);
char VRF_SRV_RAS(const ChainLine& c);
char CRIT_SRV_CSF(const ChainLine& c);
char VRF_REDFILAS(const ChainLine& c);
char VRF_PAHA(const ChainLine& c);

// The budget step and the financing type it derives.
char VRF_IPU(const ChainLine& c);
std::string derived_financing_type(const ChainLine& c);

// Where and by whom a procedure may be billed.
char VRF_APAC(const ChainLine& c);
char VRF_PAB(const ChainLine& c);
char VRF_PAEXCLUSIVO(const ChainLine& c);

// The steps of an APAC row: the "98" exclusion, compatibility with the main
// procedure, the patient's age.
char apac_row_steps(const ChainLine& c);

// The "97" exclusion against the patient's other BPA-I lines.
char exclusion_97(const ChainLine& c);

}  // namespace kav
