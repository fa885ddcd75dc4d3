// The critique of the budget records read, before they are loaded: the
// rows that cannot be loaded are dropped and listed, with the files left
// out, in the report R0206IPT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

class BudgetStage;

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

// What the critique keeps of the staged rows.
struct CritiqueResult {
  CritiqueCounts counts;
  std::vector<bool> dropped;  // by position in the stage's walk
  std::vector<std::string> establishments;  // with a row kept, in order
};

// Asks for the output of the report and reviews the staged rows in their
// order against the open competence: every row of an establishment missing
// from UPS or deactivated, and each row that repeats the key of the row
// before it, is of another competence or of a procedure missing from PA, is
// dropped and listed. `files` names the files
// by number. False when the operator gave up the output or cancelled the
// report: then nothing may be loaded.
bool budget_critique(BudgetStage& stage, const std::vector<std::string>& files,
                     const std::vector<DiscardedFile>& discarded, std::string_view open_competence,
                     CritiqueResult* result);

}  // namespace kav
