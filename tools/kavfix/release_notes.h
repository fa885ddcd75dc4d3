// The release notes of this version, LERNOTAS.TXT in the program folder:
// what the program does today, what is new, and which entries still answer
// "ROTINA EM DESENVOLVIMENTO". The login prints it on F8 and the F12 list
// shows it.
#pragma once

#include <string>

#include "base/status.h"

namespace kav::kavfix {

inline constexpr const char* kReleaseNotesFile = "LERNOTAS.TXT";

// The notes as Latin-1 text with CR LF line ends.
std::string release_notes();

// Writes the notes into `folder`, aside and renamed over any older ones.
Status write_release_notes(const std::string& folder);

}  // namespace kav::kavfix
