// One file into one archive and back: the archives of the backup. Both
// write aside and replace the old file only when the new one is whole.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"

namespace kav {

// Packs `source` as the one member of `archive`, under its own name,
// deflated at level 5, without password. The archive's size; -1 when the
// source is missing or the archive could not be written (`why`, when
// given, says which).
int64_t FCOMPRESS(const std::string& source, const std::string& archive, Status* why = nullptr);

// Unpacks the member of `archive` named like `target` (ignoring case) into
// the target's folder under the target's name (an existing file keeps its
// spelling). The target is replaced only once the member was read whole and
// its check sum matched. The target's size; -1 when the archive is missing
// or could not be unpacked.
int64_t FDCOMPRESS(const std::string& archive, const std::string& target, Status* why = nullptr);

}  // namespace kav
