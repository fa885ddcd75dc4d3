// The hand-over from the registry import to the derivation of the registry
// tables from the loaded kit.
#pragma once

#include "registry/cnes_import_run.h"

namespace kav {

// Derives and replaces the registry tables from the work tables of `run`,
// which are open (the kit tables, profterc, LFCESKAV1, ERROS and the
// staging tables). True when the registry was replaced.
bool derive_registry(const CnesImportRun& run);

}  // namespace kav
