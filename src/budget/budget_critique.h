// The critique of the budget records read, before they are loaded: the
// rows that cannot be loaded are dropped from S_IPUL and listed, with the
// files left out, in the report R0206IPT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

// A budget file left out whole: the record at `line` (plain text) has a
// check value that differs from its check field.
struct DiscardedFile {
  std::string file;  // name without the folder
  uint64_t line = 0;
  std::string record;
};

struct CritiqueCounts {
  uint64_t errors = 0;   // findings: rows dropped, an establishment's rows once, files left out
  uint64_t correct = 0;  // rows kept
  uint64_t read = 0;     // rows reviewed
};

// Asks for the output of the report and reviews S_IPUL (open, in its index
// order) against the open competence: a level outside "1" to "5" becomes
// "4"; every row of an establishment missing from UPS or deactivated, and
// each row of another competence or of a procedure missing from PA, is
// deleted and listed. False when the operator gave up the output or
// cancelled the report: then nothing may be loaded.
bool budget_critique(const std::vector<DiscardedFile>& discarded, std::string_view open_competence,
                     CritiqueCounts* counts);

}  // namespace kav
