#include "platform/firebird_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kav {
namespace {

// Adds one to a string of decimal digits.
void increment(std::string* digits) {
  for (size_t i = digits->size(); i-- > 0;) {
    if ((*digits)[i] != '9') {
      ++(*digits)[i];
      return;
    }
    (*digits)[i] = '0';
  }
  digits->insert(digits->begin(), '1');
}

// The magnitude `whole`.`fraction` (decimal digits, `whole` never empty)
// with two decimals, rounded half away from zero, and its sign unless it
// rounds to zero.
std::string two_decimals(bool negative, std::string_view whole, std::string_view fraction) {
  std::string cents(whole.substr(std::min(whole.find_first_not_of('0'), whole.size() - 1)));
  cents.append(fraction.substr(0, 2));
  cents.append(2 - std::min<size_t>(fraction.size(), 2), '0');
  if (fraction.size() > 2 && fraction[2] >= '5') increment(&cents);
  const bool zero = cents.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out.append(cents, 0, cents.size() - 2);
  out += '.';
  out.append(cents, cents.size() - 2, 2);
  return out;
}

// The shortest fixed form of a finite `value`, split at its point.
template <typename Float>
std::string floating_two_decimals(Float value) {
  char buf[64 + 2 * 320];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  const std::string_view digits(buf, ec == std::errc() ? end - buf : 0);
  const size_t dot = digits.find('.');
  if (dot == std::string_view::npos) return two_decimals(std::signbit(value), digits, "");
  return two_decimals(std::signbit(value), digits.substr(0, dot), digits.substr(dot + 1));
}

template <typename Float>
bool floating(Float value, std::string* out) {
  if (!std::isfinite(value)) return false;
  *out = floating_two_decimals(value);
  return true;
}

}  // namespace

std::string scaled_integer_text(int64_t value, int scale) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
  const std::string digits = std::to_string(magnitude);
  if (scale == 0) return (negative ? "-" : "") + digits;
  if (scale > 0) return two_decimals(negative, digits + std::string(scale, '0'), "");
  const size_t decimals = static_cast<size_t>(-static_cast<int64_t>(scale));
  if (decimals >= digits.size()) {
    return two_decimals(negative, "0", std::string(decimals - digits.size(), '0') + digits);
  }
  const size_t point = digits.size() - decimals;
  return two_decimals(negative, std::string_view(digits).substr(0, point),
                      std::string_view(digits).substr(point));
}

bool floating_text(double value, std::string* out) { return floating(value, out); }
bool floating_text(float value, std::string* out) { return floating(value, out); }

}  // namespace kav
