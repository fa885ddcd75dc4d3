// The rebuild menu of the Operador submenu: one group of tables, or all of
// them with the times of the run shown at the end.
#pragma once

namespace kav {

void MINDEXA();

}  // namespace kav
