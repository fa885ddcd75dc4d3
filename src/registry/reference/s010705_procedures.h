// Consultation of the procedure catalogue of a competence, and the detail
// of one procedure with its related lists.
#pragma once

#include "xbase/table.h"

namespace kav {

void S010705();

// The detail of the procedure on the current row of `pa` (S_PA).
void S010755(const xbase::Table& pa);

}  // namespace kav
