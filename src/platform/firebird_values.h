// Numbers read from a Firebird column as the text the program shows: exact
// numbers and floating ones with two decimals, rounded half away from zero,
// always with "." whatever the locale.
#pragma once

#include <cstdint>
#include <string>

namespace kav {

// The exact number `value` x 10^`scale`: plain when `scale` is 0, else with
// two decimals (12345 at scale -3 is "12.35").
std::string scaled_integer_text(int64_t value, int scale);

// `value` with two decimals, rounded from its shortest decimal form (1.005
// is "1.01", as the operator typed it); false for an infinity or a NaN.
bool floating_text(double value, std::string* out);
bool floating_text(float value, std::string* out);

}  // namespace kav
