// Sums of the character codes of a text (unsigned Latin-1 bytes): the basis
// of the record checksums.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kav {

inline int64_t TRAZ_SOMA_ASCII(std::string_view text) {
  int64_t sum = 0;
  for (const char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

inline int64_t SOMASTR(std::string_view text) { return TRAZ_SOMA_ASCII(text); }

// The same sum leaving the blanks out.
inline int64_t TRAZ_SOMA_ASCII_SEM_ESPACO(std::string_view text) {
  return TRAZ_SOMA_ASCII(text) -
         int64_t(' ') * static_cast<int64_t>(std::count(text.begin(), text.end(), ' '));
}

}  // namespace kav
