// The health team of a production line: before 201508 the team code
// (sequence and area) of the establishment, from 201508 the national team
// identifier (INE), each in the registry's teams of the competence (EQUIPE).
#pragma once

#include <string_view>

namespace kav {

// "0" accepted or no team given; "2" a team code that is not numeric, given
// before 201208, or unknown for the competence and establishment; an INE
// that is not numeric or unknown for the competence; or a date (when given)
// outside the team's period. The team code is the 8-digit sequence followed
// by the 4-digit area. The professional's CNS is not consulted.
std::string_view CRIT_EQUIPE(std::string_view competence, std::string_view team,
                             std::string_view establishment, std::string_view professional_cns,
                             std::string_view date, std::string_view ine);

}  // namespace kav
