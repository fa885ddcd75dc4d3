// Printing finished text files: a report's spool file laid out on pages by
// the program, and a file sent to the chosen printer as it is.
#pragma once

#include <string>

#include "base/status.h"

namespace kav {

// Prints the text file `file` on `printer` ("PRN" or empty: the default
// destination) in one job laid out at `width` columns (80: normal print,
// other: condensed), lines cut at 85 or 150 characters, with two empty
// lines at the top of every page; a form feed in the text starts a new
// page. Esc stops the printing with a closing line. The file is deleted
// once the job is queued; when the file is missing or the job cannot be
// started it stays and the answer is false.
bool IMPRIME_WINDOWS(const std::string& file, int width, const std::string& printer);

// Sends the file at `path` unchanged to the chosen printer (CIMP; "PRN"
// when none was chosen) and keeps it.
Status print_file_unchanged(const std::string& path);

}  // namespace kav
