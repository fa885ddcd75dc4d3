#include "registry/money_text.h"

#include <cstdio>

namespace kav {

std::string money_text(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : uint64_t(cents);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu,%02llu", cents < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
  return buf;
}

std::string money_column(int64_t cents, int width) {
  const std::string text = money_text(cents);
  return int(text.size()) >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace kav
