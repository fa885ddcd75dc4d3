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

// Deletes every IPU row of the establishment and competence (IPU opened
// when it is not open; its order is kept).
bool EXCLUI_ORC_UPS(std::string_view establishment, std::string_view competence);

// Called with the rows written and the rows to write.
using LoadProgress = std::function<void(uint64_t done, uint64_t total)>;

// Writes the staged rows that the critique kept into IPU, the stage's last
// walk: the budget of every establishment they carry is deleted for the
// open competence and IPU packed; then each row becomes an IPU row with its checksum, and the
// rows of levels 1 to 3 are summed into the aggregate rows of their group,
// subgroup or form of organisation. The rows are appended with the index
// files of IPU removed (they would be made again at the next opening should
// the program end before) and the files are written from the keys in order
// at the end; IPU is left open in order 1. False when IPU cannot be opened
// (shown); storage failures end the program.
bool load_budget_rows(BudgetStage& stage, const CritiqueResult& kept,
                      std::string_view open_competence, const LoadProgress& progress);

}  // namespace kav
