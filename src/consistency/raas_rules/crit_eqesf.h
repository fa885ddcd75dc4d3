// The home-care team of a RAAS procedure row in the registry's teams
// (EQUIPE) of the competence: before 201508 by its team code, from 201508
// by its national team identifier (INE).
#pragma once

#include <string_view>

namespace kav {

// "0" accepted, "2" not valid. Before 201508 the team code (the 8-digit
// sequence and the 4-digit area, as the teams are keyed) must be numeric
// and not zero; the first team of the establishment with that code of a
// home-care type ("22", "23", "46", "47") must hold the date in its
// period; with none, a team of type "23" of the establishment's
// municipality with that code and a period holding the date is accepted.
// From 201508 the INE must be numeric and not zero, and a team of that INE
// whose period holds the date must be of the establishment with a
// home-care type, or of another establishment with type "23".
std::string_view CRIT_EQESF(std::string_view competence, std::string_view team,
                            std::string_view establishment, std::string_view date,
                            std::string_view ine);

}  // namespace kav
