// Counts written for the result tables of the benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace kav::bench {

// 1234567 as "1,234,567".
inline std::string grouped(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace kav::bench
