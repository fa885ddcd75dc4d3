// The checks of the lines of the kit files the registry is made from,
// before anything is loaded: the establishments (lfces004.txt) and the
// contracted professionals (profterc.txt). Each failure names the line.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace kav {

// Whether `code` is an establishment's code: seven digits.
bool is_cnes_code(std::string_view code);

// Every line of lfces004.txt after the header is text (no NUL byte) and
// reaches the end of the establishment's code, and there is at least one.
Status check_establishment_lines(const std::string& path, const std::string& competence);

// Every line of profterc.txt after the header is text, reaches the
// occupation and begins with a code of seven digits, and there is at
// least one.
Status check_profterc_lines(const std::string& path, const std::string& competence);

}  // namespace kav
