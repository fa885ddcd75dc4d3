// The budget step: the financing type a line is paid from and the budget
// row it needs.
#include "base/begins_with.h"
#include "consistency/rules/chain_steps.h"
#include "intake/validators/competence_dates.h"
#include "store/financing_type.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kBudget("IPU", "IPU_UID + IPU_CMP + IPU_PA + IPU_TPFIN");

bool has(const ChainLine& c, std::string_view rule) { return c.procedure.has_rule(rule); }
bool holds(const ChainLine& c, std::string_view habilitation) {
  return c.establishment.holds(habilitation, c.line.competence);
}

// The type before the exceptions: from the authorization, else from the
// procedure's financing code.
std::string base_type(const ChainLine& c) {
  const RuleLine& l = c.line;
  const std::string_view digit = fifth_digit(l.authorization);
  if (begins_with(l.authorization, "99") && digit == "4" && begins_with(c.procedure.cnrac, "S"))
    return "3";
  if (digit == "6" && l.competence >= "202303" && !begins_with(c.procedure.elective, "N"))
    return "3";
  return TIPO_FINANC(c.procedure.financing);
}

bool oncology_cid(std::string_view cid) {
  for (std::string_view code : {"E660", "E662", "E668", "E669"})
    if (begins_with(cid, code)) return true;
  return false;
}

// The cases paid as strategic actions (type "3") whatever the procedure's
// own financing.
bool strategic(const ChainLine& c) {
  const RuleLine& l = c.line;
  const std::string service_class = l.service + l.service_class;
  const std::string_view digit = fifth_digit(l.authorization);
  if ((service_class == "131006" || service_class == "131007") && has(c, "0002") &&
      holds(c, "0505") &&
      (c.establishment.has_service("131", "006") || c.establishment.has_service("131", "007")))
    return true;
  if (l.competence < "201801" && l.age >= 50 && l.age <= 69 && has(c, "0005")) return true;
  if (oncology_cid(l.cid) && l.competence >= "201409" && has(c, "0004") && holds(c, "0203"))
    return true;
  if (l.competence < "201801" && l.age >= 25 && l.age <= 64 && has(c, "0010") &&
      (holds(c, "3202") || holds(c, "3203")))
    return true;
  if (l.competence >= "202503" && begins_with(l.principal, "09") && digit == "7" &&
      has(c, "0012") && holds(c, "3801"))
    return true;
  if (l.competence >= "202510" && begins_with(l.origin, "APA") && !l.principal.empty() &&
      digit == "9") {
    const ProcedureFacts& principal = c.session.procedure(l.competence, l.principal);
    return principal.has_rule("0013") || principal.has_rule("0014") || principal.has_rule("0015");
  }
  return false;
}

bool budget_row(const ChainLine& c, std::string_view competence, std::string_view type) {
  SearchKey key;
  key.add(c.line.establishment, 7).add(competence, 6).add(c.line.procedure, 9).add(type, 1);
  return reference_has(kBudget, key.view());
}

}  // namespace

std::string derived_financing_type(const ChainLine& c) {
  return strategic(c) ? "3" : base_type(c);
}

char VRF_IPU(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (l.program == "AD") return '0';
  const std::string type = derived_financing_type(c);
  const std::string_view financing = c.procedure.financing;
  if (l.competence >= "201407") {
    if (type == "1" && (begins_with(financing, "01") || begins_with(financing, "07"))) return '0';
    if (type == "4" && begins_with(financing, "08")) return '0';
  }
  if (budget_row(c, l.competence, type)) return '0';
  return budget_row(c, current_competence(), type) ? '0' : '2';
}

}  // namespace kav
