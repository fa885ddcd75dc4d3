// The BPA phases of the consistency run: every line of the chosen
// establishment judged by the rules, its flags written and its findings
// added to the occurrence register.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "consistency/register/occurrence_register.h"

namespace kav {

// What a phase works on and reports to.
struct BpaPhase {
  std::string open_competence;  // CTR_MVM
  std::string establishment;    // blank: every establishment
  OccurrenceRegister* occurrences = nullptr;
  // Called before each line: lines done, lines in all, the line in hand.
  std::function<void(uint64_t done, uint64_t total, const std::string& line)> progress;
};

// Phase 3, BPA-C (PRD): lines of a movement before 200801 are deleted; the
// others get their flags and occurrences of kind "C".
Status bpa_c_phase(const BpaPhase& phase);

// Phase 4, BPA-I (BPI): lines of a movement before 200801 are deleted; the
// others are corrected (nationality, name, age, character of care), get
// their flags and occurrences of kind "I", their per-patient rows in
// CNSQTD and, for a sex the procedure does not admit, an advisory in
// ADVERTENCIA_SEXO.
Status bpa_i_phase(const BpaPhase& phase);

}  // namespace kav
