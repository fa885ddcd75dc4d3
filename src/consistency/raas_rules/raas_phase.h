// The RAAS phase of the consistency run: every RAAS record of the open
// movement judged by the header rules, each of its procedure rows by the
// rule chain, their flags written and their findings added to the
// occurrence register.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "consistency/register/occurrence_register.h"

namespace kav {

struct RaasPhase {
  std::string open_competence;  // CTR_MVM
  std::string establishment;    // blank: every establishment
  OccurrenceRegister* occurrences = nullptr;
  // Called before each record: records done, records in all, the record's
  // establishment.
  std::function<void(uint64_t done, uint64_t total, const std::string& record)> progress;
};

// Each RAS record of movement `open_competence` (of the establishment when
// one is given): quotes in the names become blanks; RA_FLER takes the first
// ten characters of the header codes and every code is an occurrence (kind
// "D" home care, "P" psychosocial care); each procedure row gets its flags
// (RAPA_FLPA, RAPA_FLEMA, RAPA_FLCBO "0", RAPA_FLQT, RAPA_FLER) and their
// occurrences; RA_INERPP is "S" when a row has a finding, else "N". RAS
// and RAPA keep their order and record.
Status raas_phase(const RaasPhase& phase);

}  // namespace kav
