// The budget table S_IPU and the value table S_VPA replaced together by an
// import: their new files, indexes included, are written into the folder
// ORCAMENTO.NOVO of the program folder and put in place as one set (see
// base/file_set_replacement.h), so that a run cut short at any moment
// leaves the old budget and values or the new ones, never a mix.
#pragma once

#include <string>
#include <vector>

#include "base/file_set_replacement.h"
#include "base/status.h"
#include "xbase/table.h"

namespace kav {

inline constexpr const char* kNewBudgetFolder = "ORCAMENTO.NOVO";
// The aliases the new tables are open under while they are written.
inline constexpr const char* kNewBudgetAlias = "IPUNOVO";
inline constexpr const char* kNewValuesAlias = "VPANOVO";

// The new files of a catalog table in the folder of the new set, relative
// to the program folder: its table file and its index files, by the
// catalog's names.
struct NewTableFiles {
  std::string table;
  std::vector<xbase::Table::NewIndex> indexes;
};
NewTableFiles new_table_files(const std::string& alias);

// Moves the new files over the old ones, or removes new files that were
// never marked complete, telling the operator what was found (at start).
void resume_budget_replacement(const std::string& program_folder);

}  // namespace kav
