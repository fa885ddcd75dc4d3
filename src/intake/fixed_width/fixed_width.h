// Where the fields of the imports' fixed-width files and work records lie:
// a field of a line (by its position in the file's layout), a field of a
// file's header, and a field of a work record; and a value put into one.
#pragma once

#include <cstddef>
#include <string_view>

namespace kav {

struct LineField {
  std::string_view name;  // the work-table field, e.g. "PRDL_UPS", "APA_NUM"
  int position;           // first character, 1-based, in the line
  int width;
};

struct HeaderField {
  size_t position, width;  // 1-based in the header's content
};

// Where a field lies in a work record.
struct Slot {
  int offset = 0;
  int width = 0;
};

// Puts `value` into a slot of `record`, cut or blank-padded.
void put_slot(char* record, Slot s, std::string_view value);

}  // namespace kav
