#include "intake/fixed_width/fixed_width.h"

#include <algorithm>
#include <cstring>

namespace kav {

void put_slot(char* record, Slot s, std::string_view value) {
  const size_t n = std::min(value.size(), size_t(s.width));
  std::memcpy(record + s.offset, value.data(), n);
  std::memset(record + s.offset + n, ' ', size_t(s.width) - n);
}

}  // namespace kav
