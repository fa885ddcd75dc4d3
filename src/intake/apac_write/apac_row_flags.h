// The first verdicts of the procedure rules on an APAC procedure row as
// the import writes it: the procedure chain, the occupation and the
// quantity. The arguments are those the consistency run later reads from
// the stored row and its APAC, so both judge the row alike.
#pragma once

#include <string_view>

namespace kav {

// The row and its APAC, right-trimmed or not (the flags trim them).
struct ApacRowFacts {
  // The row.
  std::string_view procedure, establishment, competence, origin, cnpj, invoice, number, cbo,
      movement, sequence;
  long quantity = 0;
  // Its APAC.
  std::string_view sex, apac_movement, patient_cpf, service, service_class, principal,
      budget_source, race, attendance_type, apac_type, start, end, closing, birth;
};

// Each flag "0" when nothing was found, else the rule's code.
struct ApacRowFlags {
  char procedure = '0', occupation = '0', quantity = '0';
  bool clean() const { return procedure == '0' && occupation == '0' && quantity == '0'; }
};

ApacRowFlags apac_row_flags(const ApacRowFacts& row);

}  // namespace kav
