// The professional of a production line in the establishment registry: a
// valid card, registered for the establishment (or its team or INE) and
// occupation in the competence, bonded on the date of care, and not listed
// as irregular.
#pragma once

#include <string_view>

namespace kav {

// "0" accepted; "L" an invalid professional CNS; "C" not registered; "Y"
// registered, but the date (when given) lies outside every bond; "T" listed
// as irregular for the open competence. For instrument "APAC" the answer is
// "" when accepted, "AR" for "L", "AP" for "C" and "Y", "AQ" for "T", and a
// blank CNS before 201306 is accepted.
//
// `kind` is the line's instrument as the card check knows it ("BPI", "APA",
// "AD", "PSI"); home care ("AD") is looked up by team even without one.
// Before 201508 a line with a team is looked up in the team, from 201508 a
// line with an INE in the INE, any other in the establishment. Report type
// "06" in 201306-201307 only tests the irregular list; the programs
// TULVENA, BROSSEL and KETHRA are not looked up.
std::string_view CRIT_CNS_PRF(std::string_view competence, std::string_view kind,
                              std::string_view professional_cns, std::string_view team,
                              std::string_view cbo, std::string_view establishment,
                              std::string_view date, std::string_view instrument,
                              std::string_view report_type, std::string_view ine,
                              std::string_view program);

}  // namespace kav
