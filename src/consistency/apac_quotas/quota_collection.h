// How the quota tables are filled: from the APAC pass, and from the APACs
// of the three movements before the open one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "consistency/apac_quotas/quota_tables.h"

namespace kav {

// Adds to the table of `q` the principal rows of the APACs presented in
// each of the three movements before `open_competence` for every
// establishment and competence the table holds. `done` is told the
// groups done, of how many.
Status add_earlier_movements(Quota q, std::string_view open_competence,
                             const std::function<void(uint64_t done, uint64_t total)>& done);

}  // namespace kav
