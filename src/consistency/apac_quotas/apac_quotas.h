// The quotas of APAC principals: the chronic myeloid leukaemia (LMC) and
// the trastuzumab procedures may make up only a share of what an
// establishment presents in a competence. The APAC pass collects the
// principal rows of the run; after it each quota adds the APACs of the
// same establishment and competence presented in the three earlier
// movements, works out the running shares and marks the APACs of the open
// movement that pass a limit. Nothing is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "consistency/apac_quotas/quota_tables.h"
#include "xbase/table.h"

namespace kav {

struct QuotaPhase {
  std::string open_competence;  // CTR_MVM
  // Told as a step goes: its title ("FASE 2b/8- ..."), items done, items
  // in all.
  std::function<void(const std::string& title, uint64_t done, uint64_t total)> progress;
};

// The quota rows of an APAC of the run: `pap` stands on a row of the APAC
// on which `apa` stands; its principal row (sequence "01") with a quantity
// above 0 gives a CRIT_LMC row (open competence from 201103, an LMC
// principal) or a CRIT_TRASTUZUMABE row (from 201302, a trastuzumab
// principal). Other rows add nothing. The tables must have been made
// (create_quota_tables()).
Status collect_quota_row(const xbase::Table& apa, const xbase::Table& pap,
                         std::string_view open_competence);

// LMC: the earlier movements added ("FASE 2b/8"), then in each
// establishment and competence TOTAL, the running SUB_TOT and PERC within
// each phase and STOT_2L and PERC_2L over the line-2 rows; where the total
// is above 20, a row of the open movement passing 20% in phase "T" or 5% in
// phase "B" gets ERROF "*", a line-2 row passing 15% ERROL "*", and its
// APAC APA_ADVLMC "1" (phase), "2" (line) or "3" (both) ("FASE 2c/8").
Status lmc_quota(const QuotaPhase& phase);

// Trastuzumab: the earlier movements added ("FASE 2c/8"), then in each
// establishment and competence TOTAL and the running SUB_TOT and PERC over
// the limited procedures first; a limited row passing 30% gets ERRO "S"
// (others "N") and, in the open movement, its APAC APA_ADVTZM "1"
// ("FASE 2e/8").
Status trastuzumab_quota(const QuotaPhase& phase);

}  // namespace kav
