// The tables the consistency run makes afresh for itself in the program
// folder, each with one index: the file, alias and index all take the
// table's name (CONSISTE.DBF, CONSISTE.NTX, alias CONSISTE).
#pragma once

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

struct RunTable {
  const char* name;
  const char* fields;  // layout, "UID C 7, CMP C 6, ..."
  const char* key;     // key of the one index
  bool unique;         // the index keeps the first record of a key
};

// How the index follows the rows: kept up to date as each row comes, or,
// for a table loaded in one go, written from all of them when the load
// ends (end_run_table_load()).
enum class RunIndex { kKept, kAtLoadEnd };

// Makes the table anew, empty, in place of any of the same name, and opens
// it under its name; *out is the open table. With kKept its index is order
// 1; with kAtLoadEnd the table has no index until the load ends.
Status create_run_table(const RunTable& t, RunIndex index, xbase::Table** out);

// Ends the load of a table made with kAtLoadEnd: its index is written and
// becomes order 1.
Status end_run_table_load(const RunTable& t, xbase::Table* table);

// The table of an earlier create_run_table, open under its name with its
// index as order 1: opened when it is not, its index built when its load
// was cut short (a table still being loaded is closed first, which ends
// its load). NotFound when the table was not made.
Status open_run_table(const RunTable& t, xbase::Table** out);

}  // namespace kav
