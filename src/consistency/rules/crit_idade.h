// The age of the patient against the procedure's age limits.
#pragma once

#include <string_view>

namespace kav {

// "0" accepted; "2" out of 0-130 or of the procedure's limits.
std::string_view CRIT_IDADE(int age, std::string_view competence, std::string_view procedure,
                            std::string_view origin);

}  // namespace kav
