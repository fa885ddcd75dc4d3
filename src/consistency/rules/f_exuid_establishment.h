// Whether the establishment of a RAAS record can be paid: it is named,
// the registry has it and it is not deactivated.
#pragma once

#include <string_view>

namespace kav {

// "6" blank code; "5" not in UPS; "4" deactivated (UPS_IN_ATV "D"); else "0".
std::string_view F_EXUID(std::string_view cnes);

}  // namespace kav
