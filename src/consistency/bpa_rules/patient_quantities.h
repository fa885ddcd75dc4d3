// The quantities of one patient across lines, instruments and movements
// (CNSQTD): the rows the BPA-I phase adds, and the phase that adds up each
// patient's quantities of a procedure and refuses what passes its maximum.
#pragma once

#include <string_view>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// The CNSQTD row of the current BPI line (kind "I", key "I" + its record
// number), once: from open competence 201110, for a procedure with a
// maximum of 1 to 9998, a patient with a CNS or CPF and a quantity above 0.
Status add_individual_quantity(std::string_view open_competence, const xbase::Table& bpi);

}  // namespace kav
