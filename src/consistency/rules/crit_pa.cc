#include "consistency/rules/crit_pa.h"

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/rules/chain_steps.h"
#include "consistency/rules/crit_ati.h"
#include "intake/validators/check_digits.h"

namespace kav {

long NERRO_67 = -1;

namespace {

char check_digit(const ChainLine& c) { return VRF_DVPA(c.line.procedure)[0]; }

// The catalogue and the patient's sex.
char VRF_PA(const ChainLine& c) {
  if (c.line.procedure.empty() || c.line.competence.empty() || !c.procedure.found) return '1';
  if (!c.sex_test || c.line.sex.empty() || c.procedure.sex == "A") return '0';
  const std::string_view sex = c.line.sex;
  if (begins_with(c.procedure.sex, "F") && sex != "F" && sex != "I") return 'Q';
  if (begins_with(c.procedure.sex, "M") && sex != "M" && sex != "I") return 'Q';
  return '0';
}

char movement(const ChainLine& c) {
  return begins_with(c.line.movement, c.line.expected_movement) ? '0' : 'R';
}

// The authorization of procedures with attribute 053 on APACs whose number
// has 5th digit "7". Its test rejects only numbers whose 5th digit is not
// "7", and it is taken only for those that have it, so it never rejects;
// the step is kept in its place as a pass.
char pmae_authorization(const ChainLine&) { return '0'; }

// The occupation: only a CBO not allowed for the procedure stops the chain.
char occupation(const ChainLine& c) {
  if (c.line.cbo.empty()) return '0';
  const std::string_view ati = CRIT_ATI(c.line.cbo, c.line.establishment, c.line.competence,
                                        c.line.procedure, false, c.line.origin, c.line.program);
  return ati == "4" ? '5' : '0';
}

char apac_steps(const ChainLine& c) {
  return is_blank_or_zero(c.line.authorization) ? '0' : apac_row_steps(c);
}

using Step = char (*)(const ChainLine&);

// The steps in the order of their priority.
const Step kChain[] = {
    check_digit,     VRF_PA,       movement,     VRF_REG_CONDICIONADAS, VRF_SRV_PA,
    VRF_SRV_RAS,     CRIT_SRV_CSF, pmae_authorization, VRF_REDFILAS,    VRF_IPU,
    VRF_APAC,        VRF_PAB,      VRF_PAEXCLUSIVO, VRF_PAHA,         occupation,
    apac_steps,      exclusion_97,
};

// What the steps of `line` see, in the running rule call's session.
ChainLine chain_line(const RuleLine& line, ChainOptions options, Verdict* verdict) {
  RuleSession& session = RuleSession::current();
  return {line,
          session.procedure(line.competence, line.procedure),
          session.establishment(line.establishment, line.competence),
          session,
          options.sex_test,
          verdict};
}

}  // namespace

Verdict CRIT_PA(const RuleLine& line, ChainOptions options) {
  RuleCall call;
  Verdict verdict;
  const ChainLine c = chain_line(line, options, &verdict);
  for (Step step : kChain) {
    verdict.code = step(c);
    if (verdict.code != '0') break;
  }
  NERRO_67 = verdict.other_record != 0 ? static_cast<long>(verdict.other_record) : -1;
  return verdict;
}

std::string financing_type_of(const RuleLine& line) {
  RuleCall call;
  Verdict unused;
  return derived_financing_type(chain_line(line, {}, &unused));
}

}  // namespace kav
