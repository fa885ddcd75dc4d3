// The load of a checked registry kit into the work tables of the
// competence folder: the findings table ERROS, every kit file into its
// table with its index, the staging tables of the derivation, profterc and
// LFCESKAV1. The tables are left open under their names.
#pragma once

#include <string>

#include "registry/cnes_import/cnes_import_run.h"

namespace kav {

enum class KitLoad {
  kLoaded,     // everything is in place for the derivation
  kCancelled,  // LFCES006 has no line: nothing may be imported (shown)
  kFailed,     // a table could not be written (shown)
};

// `relative_folder` is the competence folder under the program folder.
KitLoad CRIA_TABELAS_TEMPORARIAS(const CnesImportRun& run, const std::string& relative_folder);

// Closes every table (the work tables among them), reporting a failure.
void close_work_tables();

}  // namespace kav
