// The work tables of the budget import and export, made anew by each run
// in the program folder and removed at its end: S_VPAL (the values file
// staged for the value table) and S_UPSL (the establishments offered for
// the export).
#pragma once

#include "store/work_tables.h"

namespace kav {

const WorkTable& vpal_table();
const WorkTable& upsl_table();

// Removes what a run cut short left of every work table (at start).
void drop_budget_work_tables();

}  // namespace kav
