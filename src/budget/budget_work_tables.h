// The work tables of the budget import and export, made anew by each run
// in the program folder and removed at its end: S_IPUL (the records read
// from the budget files), S_VPAL (the values file staged for the value
// table) and S_UPSL (the establishments offered for the export).
#pragma once

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

struct WorkTable {
  const char* file;    // base name
  const char* alias;
  const char* fields;  // layout
  const char* tag;     // index file base name; null when the table has none
  const char* key;
};

const WorkTable& ipul_table();
const WorkTable& vpal_table();
const WorkTable& upsl_table();

// Makes the table anew, empty, and opens it under its alias without its
// index; *out is the open table.
Status create_work_table(const WorkTable& t, xbase::Table** out);
// Builds the index of the open table, attaches it and puts the table on
// its first record in that order.
Status index_work_table(const WorkTable& t, const xbase::Progress& progress = nullptr);
// Closes the table and removes its files.
void drop_work_table(const WorkTable& t);

}  // namespace kav
