// Small text tests and conversions on Latin-1 field values.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// True when the text is not empty and every character is a digit.
bool EH_NUMERICO(std::string_view text);
// How many times `c` occurs in `text`.
int CHRCOUNT(char c, std::string_view text);
// The text with its double and single quotes replaced by blanks (names and
// addresses are later written into quoted texts).
std::string TIRA_ACENTOS(std::string_view text);
// Only the letters (A-Z, a-z and the Latin-1 letters 0xC0-0xFF other than
// the signs x and /) and the digits of the text; everything else dropped.
std::string SOLETRAENUMERO(std::string_view text);

}  // namespace kav
