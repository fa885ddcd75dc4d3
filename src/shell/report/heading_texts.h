// The month and version texts that the headers of reports and files carry.
#pragma once

#include <string>

namespace kav {

// Month abbreviation of the open competence (CTR_MVM of the control
// record): "JAN" .. "DEZ", "???" when its month is not 01-12. The caller's
// selected table stays selected.
std::string FMESCTREXT();

// The program version, DEF_KAV_VER.
std::string FVERSAO();

}  // namespace kav
