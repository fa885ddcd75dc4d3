// The APAC being judged: its header fields, read once from its APA record
// and kept in step with the corrections the pass writes back.
#pragma once

#include <string>

#include "consistency/register/occurrence_register.h"
#include "consistency/rules/rule_line.h"
#include "xbase/table.h"

namespace kav {

struct ApacInHand {
  explicit ApacInHand(const xbase::Table& apa);

  std::string uid, number, competence, movement, shipment;
  std::string apac_type, attendance_type, principal;
  std::string start_date, end_date, closing_date, exit_reason;
  std::string cns, cpf, sex, race, without_cpf, budget_source, amendment, ine, birth_date;
  std::string start_month;  // of the start date
  char number_kind = ' ';   // the 5th character of the number

  // The header the procedure chain reads, kept with the pass's corrections.
  ApacHeader header() const { return {attendance_type, start_date, birth_date}; }
  // A finding about the APAC as a whole (sequence "01", the principal).
  Occurrence occurrence() const;
};

}  // namespace kav
