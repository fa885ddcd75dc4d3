// The hand-over from the registry import to the derivation of the registry
// tables from the loaded kit.
#pragma once

#include "registry/cnes_import/cnes_import_run.h"

namespace kav {

// Derives the registry tables from the work tables of `run`, which are
// open (the kit tables, profterc, LFCESKAV1, ERROS and the staging
// tables), and puts them in place of the registry in use all together.
// True when the registry was replaced; on a failure (shown) the registry
// in use stays whole.
bool derive_registry(const CnesImportRun& run);

}  // namespace kav
