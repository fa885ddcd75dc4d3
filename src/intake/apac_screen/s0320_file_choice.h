// The file of the APAC and RAAS import: the folder, the name after the
// fixed prefixes "AP" (APAC) and "AA" (RAAS), a "*" listing the matching
// files, and the processing mode with, for a replacement, the batch it
// replaces.
#pragma once

#include <string>
#include <string_view>

#include "intake/apac_import/apac_mode.h"

namespace kav {

struct ApacImportChoice {
  std::string path;   // the file found
  std::string name;   // as the messages show it
  bool raas = false;  // an "AA" file
  ApacMode mode = ApacMode::kNormal;
  int replaced_batch = 0;     // mode 3: the control field of the batch replaced
  std::string replaced_date;  // mode 3: its generation date, YYYYMMDD
};

// The operator's choice; false on Esc or an empty choice from a listing.
bool choose_apac_file(std::string_view open_competence, ApacImportChoice* out);

}  // namespace kav
