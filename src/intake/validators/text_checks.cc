#include "intake/validators/text_checks.h"

#include <algorithm>

namespace kav {

namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool EH_NUMERICO(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c); });
}

int CHRCOUNT(char c, std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}
}  // namespace kav
