// The stored APACs an import replaces, found without changing them: the
// caller deletes them within the import's batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav {

struct ReplacedBatch {
  std::vector<uint32_t> apacs;  // records of APA
  std::vector<uint32_t> lines;  // records of PAP
};

// Finds the rows APAGAREMES deletes: APA of `movement` and `competence`
// whose APA_RMS is `batch` as 4 digits with zeros and APA_DTGER is
// `generated` (YYYYMMDD), and the PAP rows of each (same number and
// competence, of the movement). Nothing is changed; the caller deletes
// them within the import's batch.
Status APAGAREMES(std::string_view movement, std::string_view competence, int batch,
                  std::string_view generated, ReplacedBatch* out);

// The stored APACs the file's APACs take the place of: every APA of each
// number (13 characters) with the header's `competence`, and every PAP
// line of the number and competence.
Status stored_apacs_replaced(const std::vector<std::string>& numbers, std::string_view competence,
                             ReplacedBatch* out);

}  // namespace kav
