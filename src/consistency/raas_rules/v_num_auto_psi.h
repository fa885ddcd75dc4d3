// The authorization number of a psychosocial-care RAAS against the
// procedure's need of one and the numbers already processed nationally.
#pragma once

#include <string_view>

namespace kav {

// False when a number is given for a procedure that needs none (PA_EXIGAUT
// "N") or none for one that needs it ("S"); and, for a number given, when
// it is not 13 digits, its 5th digit is not "2", it begins with "99", its
// year (digits 3-4) is after the competence's, its check digit is wrong or
// its first 12 digits lie in a range of FXAPAC. A blank or zero number is
// not given.
bool V_NUM_AUTO_PSI(std::string_view number, std::string_view competence,
                    std::string_view procedure);

}  // namespace kav
