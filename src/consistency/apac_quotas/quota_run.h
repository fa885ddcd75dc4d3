// The steps each quota takes after the APAC pass, and the mark it leaves
// on an APAC of the open movement.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_quotas/quota_tables.h"

namespace kav {

struct QuotaSteps {
  const char* collect_title;  // while the earlier movements are added
  const char* work_title;     // while the groups are worked out
  // Fills the results of the rows of one establishment and competence.
  std::function<void(std::vector<QuotaRow>&)> work_out;
  // Marks the APAC of a row once its results are written.
  std::function<Status(const QuotaRow&)> mark;
};

// Adds the earlier movements to the quota `q`, then works out, writes and
// marks each establishment and competence in turn.
Status run_quota(Quota q, const QuotaPhase& phase, const QuotaSteps& steps);

// Sets `field` of the APA record of `row` presented in `open_competence`
// to `mark` (nothing when there is none); APA's order and record come back.
Status mark_apac(const QuotaRow& row, std::string_view open_competence, std::string_view field,
                 std::string_view mark);

}  // namespace kav
