// The corrections the APAC pass writes into an APAC before judging it, and
// the procedures a start month does not admit: each correction changes the
// stored APAC and asks for another run.
#pragma once

#include <string_view>

#include "base/status.h"
#include "consistency/apac_rules/apac_record.h"
#include "consistency/register/occurrence_register.h"
#include "xbase/table.h"

namespace kav {

// A finding about the APAC as a whole: sequence "01", its principal, its
// shipment.
Occurrence apac_occurrence(const ApacRecord& a);

// The attendance type of the principal's catalogue row ("ACER"), the
// quotes of the names, the administrative closings of the principal
// ("ENCE") and the principals the start month does not admit ("GRV"), in
// that order, on the current APA record.
Status correct_apac(xbase::Table& apa, ApacRecord* a, OccurrenceRegister* occurrences);

// The administrative closing of a procedure row ("ENCE"): the APAC is
// closed on 20080630 when the row is one of the procedures so closed.
Status close_by_row(xbase::Table& apa, ApacRecord* a, std::string_view row_movement,
                    std::string_view row_procedure, OccurrenceRegister* occurrences);

// Principals of initial APACs refused from start month 201905 (list I),
// and of continuation APACs refused before it (list C).
bool initial_refused(std::string_view start_month, std::string_view principal);
bool continuation_refused(std::string_view start_month, std::string_view principal);

}  // namespace kav
