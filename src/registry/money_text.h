// Money shown to the operator and printed in reports: two decimals and a
// decimal comma.
#pragma once

#include <cstdint>
#include <string>

namespace kav {

// "12,34", "-0,50", "0,00".
std::string money_text(int64_t cents);
// money_text right-aligned in `width` characters.
std::string money_column(int64_t cents, int width);

}  // namespace kav
