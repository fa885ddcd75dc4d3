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
#include "registry/cnes_import/cnes_kit_layouts.h"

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

// A table and its index loaded under temporary names beside their places.
struct TextAside {
  std::string table, table_temp;
  std::string index, index_temp;  // "" without an index
};

// Loads the text as load_text_table() does, leaving the table and its
// index under temporary names (removed on a failure).
Status load_text_aside(const std::string& text_path, const KitLayout& layout,
                       const TextLoad& how, const std::string& table_path,
                       const std::string& index_path, const LoadProgress& progress,
                       uint64_t* records, TextAside* aside);
// Puts a table loaded aside and its index in place of any of their names;
// on a failure what is left aside is removed.
Status put_in_place(const TextAside& aside);
// Removes what was loaded aside and not put in place.
void remove_aside(const TextAside& aside);

// Writes `table_path` anew (under a temporary name, put in place when the
// whole text was loaded) from the text at `text_path`, and with a key its
// index at `index_path` (both put in place once both are written);
// *records gets the number of records written.
Status load_text_table(const std::string& text_path, const KitLayout& layout,
                       const TextLoad& how, const std::string& table_path,
                       const std::string& index_path, const LoadProgress& progress,
                       uint64_t* records);

}  // namespace kav
