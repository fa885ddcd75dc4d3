// Loads a fixed-width text file into a new table of its layout, line by
// line without holding the file: the first line (the header) is left out
// unless asked for, the check trailer is cut off each line before its
// fields are taken, a short line leaves its missing fields blank and
// characters beyond the layout are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "registry/cnes_kit_layouts.h"

namespace kav {

struct TextLoad {
  bool keep_header = false;  // the first line is a record too
  size_t trailer = 0;        // characters cut off the end of every line
  // The index built from the records as they are loaded ("" for none): its
  // key expression and whether it keeps one record per key.
  std::string_view key;
  bool unique = false;
};

// Bytes of the text read so far and its size.
using LoadProgress = std::function<void(uint64_t done, uint64_t total)>;

// Writes `table_path` anew (under a temporary name, put in place when the
// whole text was loaded) from the text at `text_path`, and with a key its
// index at `index_path`; *records gets the number of records written.
Status load_text_table(const std::string& text_path, const KitLayout& layout,
                       const TextLoad& how, const std::string& table_path,
                       const std::string& index_path, const LoadProgress& progress,
                       uint64_t* records);

}  // namespace kav
