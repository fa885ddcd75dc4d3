// The occupation (CBO) of a production line: that it exists, that the
// procedure allows it and that the establishment has it in the competence.
#pragma once

#include <string_view>

namespace kav {

// "0" accepted; "3" CBO not in the occupation list (CDN group "50"); "4" not
// allowed for the procedure (PACBO); "1" the establishment has no such
// professional (EMU). A blank procedure tests the CBO and the establishment
// only. `force` tests PACBO in any competence.
std::string_view CRIT_ATI(std::string_view cbo, std::string_view establishment,
                          std::string_view competence, std::string_view procedure, bool force,
                          std::string_view origin, std::string_view program);

}  // namespace kav
