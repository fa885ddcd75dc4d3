// Work tables: made anew by a run in the program folder, from a layout of
// its own, and removed when the run ends.
#pragma once

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

struct WorkTable {
  const char* file;  // base name
  const char* alias;
  const char* fields;  // layout
};

// Makes the table anew, empty, and opens it under its alias; *out is the
// open table.
Status create_work_table(const WorkTable& t, xbase::Table** out);
// Closes the table and removes its files.
void drop_work_table(const WorkTable& t);

}  // namespace kav
