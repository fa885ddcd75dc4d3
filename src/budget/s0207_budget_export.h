// The export of the budget to the budget-programming program.
#pragma once

namespace kav {

// The screen "0207".
void S0207();

}  // namespace kav
