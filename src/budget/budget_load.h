// The load of the reviewed budget records into the budget table IPU: an
// import replaces the whole budget of each establishment it carries for
// the competence, and builds the aggregate rows of the levels 1 to 3.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/status.h"

namespace kav {

// Deletes every IPU row of the establishment and competence (IPU opened
// when it is not open; its order is kept).
bool EXCLUI_ORC_UPS(std::string_view establishment, std::string_view competence);

// Called with the rows written and the rows to write.
using LoadProgress = std::function<void(uint64_t done, uint64_t total)>;

// Writes the rows of S_IPUL (open, in its index order; `rows` of them)
// into IPU: first the budget of every establishment they carry is deleted
// for their competence; then each row becomes an IPU row with its
// checksum, and the rows of levels 1 to 3 are summed into the aggregate
// rows of their group, subgroup or form of organisation. The rows are
// appended with the index files of IPU removed: the caller packs IPU and
// rebuilds them next (USAR with force; the next opening would otherwise).
// False when IPU cannot be opened (shown); storage failures end the
// program.
bool load_budget_rows(std::string_view open_competence, uint64_t rows,
                      const LoadProgress& progress);

}  // namespace kav
