// The demo's APAC and RAAS files: a dozen APACs of the demo's
// establishments with an APAC of more than ten procedure lines (a
// continuation record), APACs whose principal procedure is of chronic
// myeloid leukaemia (LMC) and a pair of one patient whose periods overlap;
// and a RAAS file of both instruments. Their numbers lie in the APAC number
// range the demo is granted.
#pragma once

#include <string>

#include "base/status.h"

namespace kav::kavfix {

// The files' names in the import folder for `competence`: "APDEMO." and
// "AADEMO." + month.
std::string demo_apac_name(const std::string& competence);
std::string demo_raas_name(const std::string& competence);

// The APACs of the pair of one patient (0-based places in the file).
inline constexpr int kDemoSimultaneousApacs[2] = {1, 2};

// Writes the APAC number range of the demo (S_CFA) and both files into
// `folder`/IMPORTA (which must exist), before the tables are created.
Status write_demo_apac(const std::string& folder, const std::string& competence);

}  // namespace kav::kavfix
