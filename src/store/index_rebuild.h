// Rebuild of the tables by group: each table packed (APA and PAP never)
// and its indexes created again, no questions asked. A missing table is
// reported by the catalog and the group goes on.
#pragma once

#include <vector>

namespace kav {

struct RebuildGroup {
  const char* name;   // INDCAD ...
  const char* label;  // the menu's entry
  const char* hint;
  std::vector<const char*> aliases;  // in rebuild order
};

// The seven groups in the order the full rebuild runs them.
const std::vector<RebuildGroup>& rebuild_groups();

// Rebuilds every table of `group`, closing all work areas after each.
void rebuild_group(const RebuildGroup& group);

void INDCAD();
void INDORC();
void INDPROD();
void INDDIF();
void INDVAL();
void INDTAB();
void INDPROC();

}  // namespace kav
