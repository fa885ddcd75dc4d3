// What one run of the registry import hands to the registry derivation.
#pragma once

#include <string>

#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/depara_settings.h"

namespace kav {

struct CnesImportRun {
  std::string folder;      // TXTCNES/<competence> under the program folder
  std::string competence;  // CTR_MVM
  std::string CHEADER;     // the kit header: the first bytes of the first kit file read
  DeparaSettings filter;   // the answers of the form
  // Date and time of CFCES000.txt, AAAAMMDDhhmmss ("" when it was missing).
  std::string cfces000_stamp;
};

// The kit type of the run's header.
inline char kit_type(const CnesImportRun& run) { return kit_type(run.CHEADER); }

}  // namespace kav
