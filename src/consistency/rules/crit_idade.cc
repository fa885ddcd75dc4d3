#include "consistency/rules/crit_idade.h"

#include "base/begins_with.h"
#include "consistency/rules/rule_session.h"

namespace kav {

namespace {

constexpr int kNoLimit = 999;
constexpr int kOldestAge = 130;

}  // namespace

std::string_view CRIT_IDADE(int age, std::string_view competence, std::string_view procedure,
                            std::string_view origin) {
  RuleCall call;
  const ProcedureFacts& pa = RuleSession::current().procedure(competence, procedure);
  // Either bound at "no limit" frees the procedure of both.
  if (pa.max_age == kNoLimit || pa.min_age == kNoLimit) return "0";
  if (begins_with(origin, "BPA") && begins_with(pa.age_rule, "N")) return "0";
  if (age < 0 || age > kOldestAge) return "2";
  if (pa.max_age > 0 && age > pa.max_age) return "2";
  if (pa.min_age > 0 && age < pa.min_age) return "2";
  return "0";
}

}  // namespace kav
