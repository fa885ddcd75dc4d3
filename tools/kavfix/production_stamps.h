// The program's stamps of new catalog tables: its integrity file
// (S_CARTEM.DBI) holds a stamp of every table and index as it last left
// them, and an index whose stamp differs at the next start is rebuilt. A
// tool that writes tables aside records their stamps in a new integrity
// file beside them, which goes in place with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

// Writes into `new_folder` the integrity file of the installation `folder`
// with the stamps of the tables of `aliases` and their indexes taken from
// their files in `new_folder`, the other stamps as they were. Writes
// nothing when `folder` has no integrity file of the program's current
// form (the program then rebuilds every index at its next start anyway).
Status stamp_new_tables(const std::string& folder, const std::string& new_folder,
                        const std::vector<std::string_view>& aliases);

}  // namespace kav::kavfix
