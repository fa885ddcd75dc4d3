// The consistency run without its screens: the registry, budget and value
// table checked, every production record of the choice judged and its
// flags written, the findings listed in the occurrence register, and the
// outcome recorded in CTR_CONS ("S" the gross value may be computed, "N"
// not). CTR_CONS is "N" while the run goes, so a run cut short never lets
// the gross value through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "consistency/run/run_choice.h"

namespace kav {

// What the run tells its caller as it goes.
struct RunHooks {
  // A phase or step begins: its title ("FASE 1a/8 - VERIFICANDO CNES").
  std::function<void(const std::string& title)> step;
  // Before each record of the step: records done, records in all, the
  // record in hand ("CNES 1234567 CMP 202401 APAC 3512345678901").
  std::function<void(uint64_t done, uint64_t total, const std::string& record)> progress;
  // A notice that does not stop the run ("...NENHUMA APAC PARA PROCESSAR...").
  std::function<void(const std::string& text)> notice;
  // The reports offered within the run: the quotas after each one's phase,
  // the sex advisories after the BPA-I phase.
  std::function<void()> lmc_report, trastuzumab_report, sex_report;
};

struct RunOutcome {
  uint64_t findings = 0;  // rows of CONSISTE
  bool grave = false;     // a finding of a group that blocks the gross value
};

// Runs phases 1 to 8 for `choice` and writes CTR_CONS. The gross value
// must not have been computed (CTR_CRD "A"): Invalid otherwise, with
// nothing written. A failure leaves CTR_CONS "N".
Status run_consistency(const RunChoice& choice, const RunHooks& hooks, RunOutcome* outcome);

}  // namespace kav
