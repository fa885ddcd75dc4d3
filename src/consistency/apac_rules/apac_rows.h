// The procedure rows of the APAC in hand, judged in sequence order: their
// flags written, their findings registered, the APAC's own marks kept in
// step (closing, mother's exam, sex advisory, rows with findings), and
// then the needs of its principal that the rows left unmet.
#pragma once

#include <string_view>

#include "base/status.h"
#include "consistency/apac_rules/apac_record.h"
#include "consistency/register/occurrence_register.h"
#include "xbase/table.h"

namespace kav {

struct ApacRowsPass {
  std::string_view open_competence;
  OccurrenceRegister* occurrences = nullptr;
};

// Judges the rows of the current APA record `a`, writing its APA_INERPP,
// APA_ADVSEX and APA_EXPMAE; PAP's order and record come back.
Status judge_apac_rows(const ApacRowsPass& pass, xbase::Table& apa, ApacRecord* a);

}  // namespace kav
