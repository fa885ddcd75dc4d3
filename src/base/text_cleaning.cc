#include "base/text_cleaning.h"

#include <algorithm>

namespace kav {

namespace {

bool is_letter_or_digit(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace

std::string TIRA_ACENTOS(std::string_view text) {
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '"' || c == '\''; }, ' ');
  return out;
}

std::string SOLETRAENUMERO(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_letters_and_digits(text, &out);
  return out;
}

void append_letters_and_digits(std::string_view text, std::string* out) {
  for (const char c : text) {
    if (is_letter_or_digit(static_cast<unsigned char>(c))) *out += c;
  }
}

}  // namespace kav
