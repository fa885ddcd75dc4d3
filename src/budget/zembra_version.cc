#include "budget/zembra_version.h"

#include <optional>
#include <utility>

#include "base/trim.h"

namespace kav {

namespace {

// Reads the digits at the start of `s` (at most 9), advancing it.
std::optional<int> number(std::string_view* s) {
  size_t n = 0;
  int value = 0;
  while (n < s->size() && n < 9 && (*s)[n] >= '0' && (*s)[n] <= '9') value = value * 10 + ((*s)[n++] - '0');
  if (n == 0) return std::nullopt;
  s->remove_prefix(n);
  return value;
}

std::optional<std::pair<int, int>> parse(std::string_view text) {
  const std::string trimmed = trim(text);
  std::string_view s = trimmed;
  const auto major = number(&s);
  if (!major) return std::nullopt;
  if (s.empty()) {
    if (trimmed.size() == 4) return std::make_pair(*major / 100, *major % 100);
    return std::make_pair(*major, 0);
  }
  if (s[0] != '.') return std::nullopt;
  s.remove_prefix(1);
  const auto minor = number(&s);
  if (!minor || (!s.empty() && s[0] != '.')) return std::nullopt;
  return std::make_pair(*major, *minor);
}

}  // namespace

bool zembra_version_at_least(std::string_view version, std::string_view minimum) {
  const auto v = parse(version);
  const auto m = parse(minimum);
  return v && m && *v >= *m;
}

}  // namespace kav
