// The writing of an import as one batch of the production tables: the
// stored rows it replaces marked deleted and its rows appended, all or
// nothing. On a failure the batch is taken out again at once and the
// operator told that the production is as before; a batch that cannot be
// taken out ends the program, and the next start finishes taking it out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"

namespace kav {

// Stored rows to delete: a table's alias and its record numbers.
using BatchDeletions = std::vector<std::pair<std::string, std::vector<uint32_t>>>;

// Opens `aliases`, begins the batch, deletes `deletions`, runs `write`
// under the gauge "ATUALIZANDO A PRODUCAO" and commits; true when the
// batch is in.
bool write_import_batch(const std::vector<std::string>& aliases, const BatchDeletions& deletions,
                        const std::function<Status()>& write);

}  // namespace kav
