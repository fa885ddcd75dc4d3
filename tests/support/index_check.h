// Whether the indexes of a table that are there agree with it, as dbftool
// checks them; an index the start removed (its stamp did not match) is
// made again at the next use and is not looked for.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>

#include "base/file_system.h"

namespace kav {

// `indexes` are file names separated by blanks, in `folder` beside `table`.
inline bool indexes_agree(const std::string& folder, const std::string& table,
                          const std::string& indexes) {
  std::string command =
      "'" + std::string(KAV_BIN_DIR) + "/dbftool' check '" + folder + "/" + table + "'";
  std::istringstream names{indexes};
  for (std::string name; names >> name;)
    if (path_exists(folder + "/" + name)) command += " '" + folder + "/" + name + "'";
  return std::system((command + " >/dev/null").c_str()) == 0;
}

}  // namespace kav
