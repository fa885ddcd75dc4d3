// What the readers of the budget program's files (the budget file and its
// values file) share: the message of a file that cannot be opened or read,
// and the lines that carry nothing.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace kav {

// "ARQUIVO " + named + " - " + what + " : " and the system's error number,
// or, when the refusal is the program's own (not a regular file, a line
// past the reader's limit), its text.
std::string file_failure(const std::string& named, const char* what, const Status& st);

// Whether a line holds nothing but blanks and the end-of-file mark
// (Ctrl+Z) that some programs write: the end of the data, not a record.
bool is_end_mark(std::string_view line);

}  // namespace kav
