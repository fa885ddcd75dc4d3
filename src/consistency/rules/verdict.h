// What a rule answers about one production line: a one-character code, "0"
// meaning accepted, and for a duplicate found by the "97" exclusion the
// other line it clashes with.
#pragma once

#include <cstdint>
#include <string_view>

namespace kav {

struct Verdict {
  char code = '0';
  // For "L" from the "97" exclusion: the table ("BPI" or "BPIHST") and the
  // record number of the other line; empty and 0 otherwise.
  std::string_view other_table;
  uint32_t other_record = 0;

  bool accepted() const { return code == '0'; }
  std::string_view text() const { return {&code, 1}; }
};

// The record number of the other line of the last "97" duplicate that
// CRIT_PA found, -1 when its last answer named none.
extern long NERRO_67;

}  // namespace kav
