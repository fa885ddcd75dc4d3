#include "intake/validators/text_checks.h"

#include <algorithm>

namespace kav {

namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// A-Z, a-z and the Latin-1 letters (0xC0-0xFF without the signs 0xD7 and 0xF7).
bool is_letter_or_digit(unsigned char c) {
  if (is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace

bool EH_NUMERICO(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c); });
}

int CHRCOUNT(char c, std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

std::string TIRA_ACENTOS(std::string_view text) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '"' || c == '\''; }, ' ');
  return out;
}

std::string SOLETRAENUMERO(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (is_letter_or_digit(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

}  // namespace kav
