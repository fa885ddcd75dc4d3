// Versions of the budget-programming program as its files state them
// ("03.10"): compared as numbers, major then minor.
#pragma once

#include <string_view>

namespace kav {

// The oldest version whose files the import takes.
inline constexpr std::string_view kMinimumZembraVersion = "03.00";

// Whether `version` (blanks around it ignored) is a version not below
// `minimum`. Versions are written major.minor ("03.10", further parts
// ignored: "03.10.2"), or as four digits without the point ("0310"); other
// digits alone are a major version. Any other text never passes.
bool zembra_version_at_least(std::string_view version, std::string_view minimum);

}  // namespace kav
