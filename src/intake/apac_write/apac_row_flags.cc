#include "intake/apac_write/apac_row_flags.h"

#include <string>

#include "base/trim.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"

namespace kav {

namespace {

char code_of(std::string_view verdict) { return verdict.empty() ? '0' : verdict[0]; }

// As apac_rule_line() reads them from PAP and APA: the service and its
// class go with the first row only.
RuleLine rule_line(const ApacRowFacts& r, const ApacHeader* header) {
  RuleLine l;
  l.procedure = rtrim(r.procedure);
  l.establishment = rtrim(r.establishment);
  l.competence = rtrim(r.competence);
  l.origin = rtrim(r.origin);
  l.program = "APAC";
  l.cnpj = rtrim(r.cnpj);
  l.invoice = rtrim(r.invoice);
  l.authorization = rtrim(r.number);
  l.cbo = rtrim(r.cbo);
  l.sex = rtrim(r.sex);
  l.movement = rtrim(r.apac_movement);
  l.expected_movement = rtrim(r.movement);
  l.patient_cpf = rtrim(r.patient_cpf);
  if (r.sequence == "01") {
    l.service = rtrim(r.service);
    l.service_class = rtrim(r.service_class);
  }
  l.principal = rtrim(r.principal);
  l.budget_source = rtrim(r.budget_source);
  l.race = rtrim(r.race);
  l.apac = header;
  return l;
}

}  // namespace

ApacRowFlags apac_row_flags(const ApacRowFacts& r) {
  // The APAC being written is not in APA yet: its header goes with the row.
  const ApacHeader header{rtrim(r.attendance_type), rtrim(r.start), rtrim(r.birth)};
  ApacRowFlags f;
  f.procedure = CRIT_PA(rule_line(r, &header)).code;
  f.occupation =
      code_of(CRIT_ATI(r.cbo, r.establishment, r.competence, r.procedure, true, "APA", r.origin));
  f.quantity = code_of(CRIT_QT(r.competence, r.procedure, r.quantity, r.origin, r.start, r.end,
                               r.closing, r.principal, r.attendance_type, r.apac_type, r.number));
  return f;
}

}  // namespace kav
