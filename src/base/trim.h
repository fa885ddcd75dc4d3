// Blank trimming and padding of fixed-width texts (ALLTRIM, RTRIM, LTRIM,
// PADR, PADL).
#pragma once

#include <string>
#include <string_view>

namespace kav {

inline std::string trim(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

inline std::string rtrim(std::string_view s) {
  const size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? "" : std::string(s.substr(0, e + 1));
}

inline std::string ltrim(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? "" : std::string(s.substr(b));
}

// Whether `s` holds nothing but blanks (an empty text does).
inline bool is_blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// Whether `s` names nothing: only blanks and zeros (an identifier, a number
// or a code left empty or zero-filled).
inline bool is_blank_or_zero(std::string_view s) {
  return s.find_first_not_of(" 0") == std::string_view::npos;
}

// `s` with `fill` added on the right up to `width`; a longer text stays whole.
inline std::string pad_right(std::string_view s, size_t width, char fill = ' ') {
  std::string out(s);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

// `s` with `fill` added on the left up to `width` (right-aligned); a longer
// text stays whole.
inline std::string pad_left(std::string_view s, size_t width, char fill = ' ') {
  return s.size() >= width ? std::string(s) : std::string(width - s.size(), fill) + std::string(s);
}

// `s` cut or padded with blanks to exactly `width` characters.
inline std::string fit(std::string_view s, size_t width) {
  return pad_right(s.substr(0, width), width);
}

}  // namespace kav
