#include "consistency/bpa_rules/crit_fler.h"

#include <algorithm>
#include <span>

#include "base/begins_with.h"
#include "consistency/bpa_rules/fler_checks.h"
#include "consistency/bpa_rules/irregular_professional.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/establishment_checks.h"

namespace kav {

namespace {

using Check = std::string_view (*)(const FlerLine&);

// The establishment's code, by the answer of V_CODUNI.
struct CodeFinding {
  std::string_view registry;
  std::string_view line;
};
constexpr CodeFinding kCodeFindings[] = {{"02", "6"}, {"03", "5"}, {"04", "4"}};

std::string_view establishment_code(const FlerLine& l) {
  const std::string_view answer = V_CODUNI(l.establishment);
  const auto* f = std::find_if(std::begin(kCodeFindings), std::end(kCodeFindings),
                               [&](const CodeFinding& c) { return c.registry == answer; });
  return f == std::end(kCodeFindings) ? "0" : f->line;
}

std::string_view irregular(const FlerLine& l) {
  if (l.competence < "201105") return "0";
  return irregular_professional(l.establishment, l.professional_cns) ? "T" : "0";
}

constexpr Check kConsolidated[] = {competence_window, establishment_code,
                                   repeated_consolidated_line};
constexpr Check kIndividualFirst[] = {competence_window, establishment_code, irregular,
                                      patient_data, attendance_date};
constexpr Check kIndividualThen[] = {identification, documents, address, repeated_individual_line};

// The first finding of the checks, "0" when none finds anything.
std::string_view first_finding(std::span<const Check> checks, const FlerLine& l) {
  for (Check check : checks) {
    const std::string_view code = check(l);
    if (code != "0") return code;
  }
  return "0";
}

}  // namespace

std::string_view CRIT_FLER(const FlerLine& l) {
  RuleCall call;
  if (begins_with(l.kind, "BPA")) return first_finding(kConsolidated, l);
  const std::string_view code = first_finding(kIndividualFirst, l);
  if (code != "0" || undocumented_foreigner_before_2012(l)) return code;
  return first_finding(kIndividualThen, l);
}

}  // namespace kav
