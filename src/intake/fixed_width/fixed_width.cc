#include "intake/fixed_width/fixed_width.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kav {

RecordLayout::RecordLayout(std::initializer_list<std::span<const LineField>> tables,
                           std::initializer_list<std::pair<std::string_view, int>> more) {
  for (const auto& table : tables)
    for (const LineField& f : table) Add(f.name, f.width);
  for (const auto& [name, width] : more) Add(name, width);
  width_ += 4;
}

void RecordLayout::Add(std::string_view name, int width) {
  for (const Named& n : fields_)
    if (n.name == name) return;
  fields_.push_back({name, {static_cast<int>(width_), width}});
  width_ += size_t(width);
}

Slot RecordLayout::slot(std::string_view name) const {
  for (const Named& f : fields_)
    if (f.name == name) return f.slot;
  std::abort();  // the layouts and the import disagree
}

void put_slot(char* record, Slot s, std::string_view value) {
  const size_t n = std::min(value.size(), size_t(s.width));
  std::memcpy(record + s.offset, value.data(), n);
  std::memset(record + s.offset + n, ' ', size_t(s.width) - n);
}

}  // namespace kav
