// Phase 2 of the consistency run, the APAC pass: every APAC of the open
// movement corrected where the rules correct it, judged by the header
// rules and its procedure rows by the rule chain, its codes and flags
// written and its findings added to the occurrence register.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "consistency/register/occurrence_register.h"

namespace kav {

struct ApacPhase {
  std::string open_competence;  // CTR_MVM: the movement walked
  std::string establishment;    // blank: every establishment
  std::string shipment;         // APA_RMS; blank: every shipment
  bool only_unchecked = false;  // only APACs no run has checked (APA_FLER "WW")
  OccurrenceRegister* occurrences = nullptr;
  // Called before each APAC of the movement: APACs done, records of APA,
  // the APAC as "CNES " + establishment + " CMP " + competence + " APAC " +
  // number.
  std::function<void(uint64_t done, uint64_t total, const std::string& establishment)> progress;
};

// Walks APA in movement, establishment, competence and number order from
// the open movement. *checked (when given) is the number of APACs judged.
// The quota tables (CRIT_LMC, CRIT_TRASTUZUMABE), ADVERTENCIA_SEXO,
// CNSQTD and APCNES_TERC must be open for writing.
Status apac_phase(const ApacPhase& phase, uint64_t* checked = nullptr);

}  // namespace kav
