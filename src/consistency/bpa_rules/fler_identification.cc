// The patient's and the professional's documents on an individual BPA line.
#include <algorithm>

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/bpa_rules/fler_checks.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/check_digits.h"

namespace kav {

namespace {

// Origins whose patients may come without documents.
constexpr std::string_view kUndocumentedOrigins[] = {"NAT", "NAW", "QVT", "QWD", "QKH"};

// A patient without CNS and CPF on a line that is not urgent care ("02") of
// an origin that must name its patients.
bool undocumented(const FlerLine& l) {
  return !begins_with(l.care_character, "02") && is_blank_or_zero(l.patient_cns) &&
         is_blank_or_zero(l.patient_cpf) &&
         std::none_of(std::begin(kUndocumentedOrigins), std::end(kUndocumentedOrigins),
                      [&](std::string_view o) { return begins_with(l.origin, o); });
}

}  // namespace

bool undocumented_foreigner_before_2012(const FlerLine& l) {
  return undocumented(l) && l.competence < "201201" && begins_with(l.nationality, "024");
}

std::string_view identification(const FlerLine& l) {
  if (!undocumented(l)) return "0";
  const ProcedureFacts& pa = RuleSession::current().procedure(l.competence, l.procedure);
  const bool cpf_demanded = attendance_month(l) >= "202607" && begins_with(pa.requires_cpf, "S");
  return begins_with(pa.requires_cns, "S") || cpf_demanded ? "L" : "0";
}

std::string_view documents(const FlerLine& l) {
  const bool cns = !is_blank_or_zero(l.patient_cns);
  const bool cpf = !is_blank_or_zero(l.patient_cpf);
  if (cns && !cpf && !CNS(l.patient_cns)) return "L";
  if (cpf && !cns && !CPF(l.patient_cpf)) return "J";
  return CNS(l.professional_cns) ? "0" : "L";
}

}  // namespace kav
