#include "consistency/rules/crit_ati.h"

#include <algorithm>
#include <string>

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/rules/rule_session.h"

namespace kav {

namespace {

// Competences in which procedures of report type "06" skip the occupation
// tests.
bool report_06_exempt(const ProcedureFacts& pa, std::string_view competence) {
  return (begins_with(competence, "201306") || begins_with(competence, "201307")) &&
         begins_with(pa.report_type, "06");
}

// The CBO is one the procedure lists; in 200809 its first four digits
// matching a listed one suffice.
bool listed(const ProcedureFacts& pa, std::string_view cbo, std::string_view competence) {
  if (pa.allows_occupation(cbo)) return true;
  if (!begins_with(competence, "200809")) return false;
  const std::string_view family = cbo.substr(0, std::min<size_t>(cbo.size(), 4));
  return std::any_of(pa.occupations.begin(), pa.occupations.end(),
                     [&](const std::string& o) { return begins_with(o, family); });
}

// Whether the procedure's occupation list applies to the line.
bool pairing_tested(const ProcedureFacts& pa, std::string_view competence, bool force) {
  if (pa.occupations.empty() || report_06_exempt(pa, competence)) return false;
  return begins_with(pa.report_type, "01") || competence >= "200809" || force;
}

}  // namespace

std::string_view CRIT_ATI(std::string_view cbo_arg, std::string_view establishment,
                          std::string_view competence, std::string_view procedure, bool force,
                          std::string_view origin, std::string_view program) {
  RuleCall call;
  RuleSession& session = RuleSession::current();
  const std::string cbo = rtrim(cbo_arg);
  const bool with_procedure = !is_blank(procedure);
  static const ProcedureFacts kNoProcedure;
  const ProcedureFacts& pa =
      with_procedure ? session.procedure(competence, procedure) : kNoProcedure;

  if (with_procedure && begins_with(origin, "BPA") && cbo.empty() && competence >= "201008" &&
      begins_with(pa.requires_cbo, "N"))
    return "0";
  if (!session.occupation_exists(cbo)) return "3";
  if (with_procedure && pairing_tested(pa, competence, force) && !listed(pa, cbo, competence))
    return "4";
  if (is_blank(establishment) || begins_with(program, "AD") || report_06_exempt(pa, competence))
    return "0";
  return session.establishment(establishment, competence).has_occupation(cbo) ? "0" : "1";
}

}  // namespace kav
