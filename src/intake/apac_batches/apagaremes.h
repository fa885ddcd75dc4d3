// The batch an APAC file replaces (processing mode 3): the APACs of the
// open movement with the file's competence, the typed batch number and the
// typed generation date, with their procedure lines of the movement.
#pragma once

#include <cstdint>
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

}  // namespace kav
