// The staging tables the registry derivation fills before it replaces the
// registry: one per registry table, with the target's fields and a few of
// its own, created empty in the competence folder by every import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/field.h"

namespace kav {

struct StagingIndex {
  std::string_view tag;  // file base name of the index
  std::string_view key;
};

struct StagingTable {
  std::string_view name;    // "XUPS"
  std::string_view target;  // alias of the registry table whose fields it has, "UPS"
  std::string_view extra;   // fields of its own (those the target lacks)
  std::vector<StagingIndex> indexes;
};

const std::vector<StagingTable>& staging_tables();

// The fields of `table`: those of the target as it stands in the program
// folder (opened through the catalog), then the extra ones it lacks.
Status staging_fields(const StagingTable& table, std::vector<xbase::FieldDef>* out);

}  // namespace kav
