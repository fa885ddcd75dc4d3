// The variable part of an APAC as the work record and APA_VARIA hold it:
// a letter naming the kind of treatment, then the 140 characters of the
// first variable-part line of the APAC.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The letter of a variable-part line type: "10" 3, "07" Q, "08" R, "09" N,
// "11" B, "12" M, "17" P, "18" T, "19" M, "20" F, any other O.
char variable_part_letter(std::string_view type);

// The 141 characters of APA_VARIA from a line's type and its 140 characters
// of content (a short content reads as blanks); a type "07" content is
// reordered as its characters 1-62, 77-81, 63-76, 82-140.
std::string variable_part(std::string_view type, std::string_view content);

}  // namespace kav
