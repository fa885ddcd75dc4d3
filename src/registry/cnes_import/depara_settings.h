// The answers of the registry import's filter form, kept between runs in
// DEPARA.MEM of the program folder.
#pragma once

#include <string>

#include "base/status.h"

namespace kav {

inline constexpr const char* kDeparaFile = "DEPARA.MEM";

struct DeparaSettings {
  std::string DE_EXC_MUN = "N";   // keep establishments under municipal management only
  std::string DE_EXC_EST = "N";   // under state management only
  std::string DE_EXC_DUPL = "N";  // under dual management
  std::string DE_TODOS = "S";     // keep all; the three above count only when "N"
  std::string DE_CMUNIC = "      ";      // IBGE code of the one municipality kept, blank: all
  std::string DE_CIMP_TERC_SITE = "N";  // download the contracted professionals first
};

// The saved answers of `folder` over the defaults in *s. No file: Ok with
// the defaults; a damaged file: the error, with the defaults. Values are
// taken as text at their widths; they are checked by depara_problem().
Status restore_depara(const std::string& folder, DeparaSettings* s);

// Writes every DE_ variable to DEPARA.MEM of `folder`, replacing it whole.
Status save_depara(const std::string& folder, const DeparaSettings& s);

// True for "S" and "N".
bool is_yes_no(const std::string& value);

// The name of the municipality `code` in CADMUN (the first 20 characters),
// "TODOS" for a blank code; false when the code is not there.
bool municipality_name(const std::string& code, std::string* name);

// What is wrong with the answers, "" when nothing: a one-letter answer
// other than S or N, or a municipality neither blank nor in CADMUN.
std::string depara_problem(const DeparaSettings& s);

}  // namespace kav
