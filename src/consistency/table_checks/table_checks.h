// The consistency run's checks of the tables the production is valued
// against, and its clearing of stale rows: the establishment registry, the
// maintainers, the budget and the value table of the open competence
// (phase 1), the payment differences (phase 5) and the occupations
// (phase 6). Findings go to the occurrence register; the rows the run may
// not use are deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "consistency/register/occurrence_register.h"

namespace kav {

struct TableChecks {
  std::string open_competence;  // CTR_MVM
  OccurrenceRegister* occurrences = nullptr;
  // A step begins: its title, "FASE 1a/8 - VERIFICANDO CNES".
  std::function<void(const std::string& title)> step;
  // Before each row of the step: rows done, rows in all, the row in hand.
  std::function<void(uint64_t done, uint64_t total, const std::string& row)> progress;
};

// Phase 1, steps "FASE 1a/8" to "FASE 1h/8", then every table committed.
Status registry_phase(const TableChecks& checks);

// Phase 5: DPG rows of a movement before 200801 deleted.
Status payment_difference_phase(const TableChecks& checks);

// Phase 6: EMU rows of a competence before 200801 deleted; of the open
// competence, those of an establishment not in UPS, of an occupation not in
// CDN group "50", and repeats of an establishment, competence and
// occupation.
Status occupation_phase(const TableChecks& checks);

}  // namespace kav
