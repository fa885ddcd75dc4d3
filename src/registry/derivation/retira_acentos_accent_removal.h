// The accent removal of the names the registry derivation stores.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// Each accented letter of the registry's names becomes its plain letter
// (ç c, ã a, É E, Í I, ...), ª and º become a and o, and every other character
// of code 126 or above or 39 or below (the blank, ! " # $ % & ') a blank.
std::string RETIRA_ACENTOS(std::string_view text);

}  // namespace kav
