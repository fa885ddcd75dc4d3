// Small text tests and conversions on Latin-1 field values.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// True when the text is not empty and every character is a digit.
bool EH_NUMERICO(std::string_view text);
// How many times `c` occurs in `text`.
int CHRCOUNT(char c, std::string_view text);
}  // namespace kav
