// The demo's BPA file: a few dozen lines of the demo's establishments and
// professionals for the import, clean but for a rejected line, a listed
// one and lines that reach the procedure rules.
#pragma once

#include <string>

#include "base/status.h"

namespace kav::kavfix {

// The file's name in the import folder for `competence`: "PADEMO." + month.
std::string demo_bpa_name(const std::string& competence);

// Writes the file into `folder`/IMPORTA (which must exist).
Status write_demo_bpa(const std::string& folder, const std::string& competence);

}  // namespace kav::kavfix
