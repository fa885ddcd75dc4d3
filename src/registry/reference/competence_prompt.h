// The "Mes/Ano: " question of the value and procedure consultations.
#pragma once

#include <optional>
#include <string>

namespace kav {

// Asks month and year at (row, col), starting from `initial` ("YYYYMM");
// the month must be 01-12. The competence "YYYYMM", or nothing on Esc.
std::optional<std::string> ask_competence(int row, int col, const std::string& initial);

}  // namespace kav
