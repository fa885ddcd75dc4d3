// The work tables of the budget import and export, made anew by each run
// in the program folder and removed at its end: S_VPAL (the values file
// staged for the value table) and S_UPSL (the establishments offered for
// the export).
#pragma once

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

struct WorkTable {
  const char* file;    // base name
  const char* alias;
  const char* fields;  // layout
};

const WorkTable& vpal_table();
const WorkTable& upsl_table();

// Makes the table anew, empty, and opens it under its alias; *out is the
// open table.
Status create_work_table(const WorkTable& t, xbase::Table** out);
// Closes the table and removes its files.
void drop_work_table(const WorkTable& t);
// Removes what a run cut short left of every work table (at start).
void drop_budget_work_tables();

}  // namespace kav
