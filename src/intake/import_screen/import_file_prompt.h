// The file an import reads: the operator types its name after the fixed
// prefix of its kind ("PA", "AP/AA"), then its extension, which defaults
// to the three-letter month of the open competence.
#pragma once

#include <string>
#include <string_view>

namespace kav {

struct ImportFileName {
  std::string name;       // as typed, up to 15 characters, trimmed
  std::string extension;  // up to 3 characters, trimmed
};

// "JAN" .. "DEZ" of a competence.
std::string month_extension(std::string_view competence);

// Whether a typed part of a file name stays inside the chosen folder:
// no "/" or "\", no "..", no control character.
bool safe_name_part(std::string_view part);

// Asks on `row` for the name after `prompt` (which ends with the prefix)
// and the extension; `default_name` fills the name. A name or extension
// that would leave the folder is refused with a message and asked again.
// False on Esc.
bool ask_import_file(int row, const std::string& prompt, const std::string& default_name,
                     std::string_view open_competence, ImportFileName* out);

// The file `prefix` + name + "." + extension of `folder`, found ignoring
// case; "" when there is no such regular file.
std::string find_import_file(const std::string& folder, std::string_view prefix,
                             const ImportFileName& file);

}  // namespace kav
