// The financing type of a procedure, from its financing code (PA_CTF):
// "1" PAB, "2" MAC, "3" FAEC, "4", "0" any other.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// "01", blank or "07" give "1"; "05", "06" give "2"; "04", "02" give "3";
// "08" gives "4"; any other "0". The code is read trimmed.
std::string TIPO_FINANC(std::string_view financing_code);

// "PAB", "MAC", "FAEC" for the types 1 to 3, "OUT" for any other.
std::string financing_name(std::string_view type);

}  // namespace kav
