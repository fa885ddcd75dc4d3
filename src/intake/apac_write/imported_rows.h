// What the writing of an APAC or RAAS file did, for its totals report and
// the situation report of the establishments met.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kav {

struct ImportedRows {
  // Work records (APAC) or records (RAAS) counted as written with and
  // without a finding; the import's own "WW" is no finding.
  uint64_t with_error = 0, clean = 0;
  uint64_t headers = 0;  // APA or RAS records appended
  uint64_t rows = 0;     // PAP or RAPA rows appended
  std::vector<std::string> establishments;  // in the order first met
};

}  // namespace kav
