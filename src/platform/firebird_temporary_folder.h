// The engine's lock and temporary files for a program that works on no
// program folder of its own (the tools, the tests): a fresh folder under the
// system's temporary folder, removed at exit after the engine shut down.
#pragma once

#include "base/status.h"

namespace kav {

// Chooses that folder for the engine, once per process; later calls answer
// the first one's status.
Status firebird_use_temporary_folder();

}  // namespace kav
