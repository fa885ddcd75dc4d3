#include "consistency/raas_rules/crit_acoes.h"

#include "base/begins_with.h"
#include "consistency/bpa_rules/crit_cns_prf.h"
#include "consistency/raas_rules/crit_eqesf.h"
#include "consistency/raas_rules/v_num_auto_psi.h"
#include "consistency/rules/crit_cid.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

std::string_view professional(const RaasAction& r, std::string_view program,
                              std::string_view team) {
  const ProcedureFacts& p = RuleSession::current().procedure(r.competence, r.procedure);
  return CRIT_CNS_PRF(r.competence, program, r.professional_cns, team, r.cbo, r.establishment,
                      r.date, "RAAS", p.report_type, r.ine, program);
}

std::string_view home_care(const RaasAction& r) {
  std::string_view c = professional(r, "AD", r.team);
  if (c == "0") c = CRIT_CID(r.cid, r.competence, r.procedure, r.sex, "SECUN", "AD");
  if (c == "0") c = CRIT_EQESF(r.competence, r.team, r.establishment, r.date, r.ine);
  if (c == "0" && r.repeated) c = "9";
  return c;
}

std::string_view psychosocial(const RaasAction& r) {
  if (r.exam_place != "C" && r.exam_place != "T") return "U";
  if (!V_NUM_AUTO_PSI(r.authorization, r.competence, r.procedure)) return "V";
  return professional(r, "PSI", "");
}

}  // namespace

std::string_view CRIT_ACOES(const RaasAction& r) {
  RuleCall call;
  if (!FDATAOK(r.date) || month_of(r.date) != r.competence.substr(0, 6)) return "J";
  if (begins_with(r.program, "AD")) return home_care(r);
  if (begins_with(r.program, "PSI")) return psychosocial(r);
  return "0";
}

}  // namespace kav
