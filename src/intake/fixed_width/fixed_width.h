// Where the fields of the imports' fixed-width files and work records lie:
// a field of a line (by its position in the file's layout), a field of a
// file's header, and a field of a work record; and a value put into one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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

// The fields of a work record, one after the other at their widths: those
// of `tables` in their order (a name met again keeps its first place), then
// `more`, then the record's line number in its file (4 bytes).
class RecordLayout {
 public:
  RecordLayout(std::initializer_list<std::span<const LineField>> tables,
               std::initializer_list<std::pair<std::string_view, int>> more);

  size_t width() const { return width_; }  // the fields and the line number
  size_t number_offset() const { return width_ - 4; }
  // The slot of a field; a name the layout lacks is a programming error.
  Slot slot(std::string_view name) const;

  struct Named {
    std::string_view name;
    Slot slot;
  };
  const std::vector<Named>& fields() const { return fields_; }

 private:
  void Add(std::string_view name, int width);

  std::vector<Named> fields_;
  size_t width_ = 0;
};

// Puts `value` into a slot of `record`, cut or blank-padded.
void put_slot(char* record, Slot s, std::string_view value);

}  // namespace kav
