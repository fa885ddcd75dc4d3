// The import of the budget files of the budget-programming program into
// the budget table IPU and the value table VPA.
#pragma once

namespace kav {

// The screen "0206": true after a load, false when nothing was loaded.
bool S0206();

}  // namespace kav
