// The translation of the former occupation codes (CBO) to the current
// ones, for the files of the screening systems of 201108 and 201109.
#pragma once

#include <string_view>

namespace kav {

// The current code of a former one; a code not in the list unchanged.
std::string_view TR_COD_CBO(std::string_view cbo);

}  // namespace kav
