// Cleaning of free text before it is compared, summed or written into a
// quoted text.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The text with its double and single quotes replaced by blanks (names and
// addresses are later written into quoted texts).
std::string TIRA_ACENTOS(std::string_view text);

// Only the letters and the digits of the text; everything else dropped.
// Letters are A-Z, a-z and the Latin-1 codes 0xC0-0xFF other than the signs
// 0xD7 (multiplication) and 0xF7 (division): the accented letters, Ç, ç, Ñ,
// ñ and ÿ, and with them Æ, Ð, Ø, Þ, ß, æ, ð, ø and þ.
std::string SOLETRAENUMERO(std::string_view text);
// SOLETRAENUMERO of `text` appended to `out`.
void append_letters_and_digits(std::string_view text, std::string* out);

}  // namespace kav
