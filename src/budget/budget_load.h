// The load of the reviewed budget records into the budget table IPU: an
// import replaces the whole budget of each establishment it carries for
// the competence, and builds the aggregate rows of the levels 1 to 3.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/status.h"

namespace kav {

class BudgetStage;
struct CritiqueResult;

// Called with the rows written and the rows to write.
using LoadProgress = std::function<void(uint64_t done, uint64_t total)>;

// Writes the new budget table, with its indexes, into the folder of the
// new set (ORCAMENTO.NOVO), the stage's last walk: the rows of the budget in
// use but those of the establishments the critique kept for the open
// competence, then each staged row kept as a row with its checksum, and the
// rows of levels 1 to 3 summed into the aggregate rows of their group,
// subgroup or form of organisation. The budget in use is not changed. False
// when IPU cannot be opened (shown); storage failures end the program.
bool load_budget_rows(BudgetStage& stage, const CritiqueResult& kept,
                      std::string_view open_competence, const LoadProgress& progress);

}  // namespace kav
