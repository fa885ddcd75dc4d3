// The minimum versions of the registry mapping program, of this program
// and of the reference-table kit that the movement requires: read from the
// maker's published list ("versaominima.txt"), or from the kit's own rows
// when the list cannot be had, and compared with the versions in use.
#pragma once

#include <string>
#include <string_view>

namespace kav {

struct MinimumVersions {
  std::string depara;   // mapping program
  std::string kit;      // reference-table kit, upper case
  std::string program;  // this program
};

// The line of the published list for `movement`: competence (6), a filler,
// the mapping version (5), a filler, the kit version (7), a filler, the
// program version (5). False when the text has no line of the movement.
bool parse_minimum_versions(std::string_view text, std::string_view movement,
                            MinimumVersions* out);

// Fetches and shows the minimum versions of the open movement; true when
// the mapping program (SS_DPCNES), the program and the kit (DEF_TAB_VER)
// all reach them.
bool check_minimum_versions();

}  // namespace kav
