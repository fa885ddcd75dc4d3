// The professionals whose registration the registry marks irregular for an
// establishment in the open competence (PRFIRR).
#pragma once

#include <string_view>

namespace kav {

// Whether PRFIRR lists the professional's CNS for the establishment in the
// open competence.
bool irregular_professional(std::string_view establishment, std::string_view professional_cns);

}  // namespace kav
