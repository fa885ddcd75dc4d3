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
// check value that differs from its check field, or is cut short.
struct DiscardedFile {
  std::string file;  // name without the folder
  uint64_t line = 0;
  std::string record;
  std::string what;  // "CHECAGEM INVALIDA", "REGISTRO INCOMPLETO"
};

// A line of a values file that is not loaded, and why.
struct RefusedLine {
  std::string file;  // name without the folder
  uint64_t line = 0;
  std::string competence, procedure;  // as the line gives them
  std::string what;                   // "COM VALOR NAO NUMERICO", ...
};

// What the reading found before the critique: the budget files left out,
// and the refused lines of the values file staged.
struct ReadFindings {
  std::vector<DiscardedFile> discarded;
  std::vector<RefusedLine> refused;
};

struct CritiqueCounts {
  uint64_t errors = 0;   // findings: rows dropped, an establishment's rows once, files left out,
                         // values lines refused
  uint64_t correct = 0;  // rows kept
  uint64_t read = 0;     // rows reviewed
};

// What the critique keeps of the staged rows.
struct CritiqueResult {
  CritiqueCounts counts;
  std::vector<bool> dropped;  // by position in the stage's walk
  std::vector<std::string> establishments;  // with a row kept, in order
};

// Asks for the output of the report, lists what the reading found, and
// reviews the staged rows in their order against the open competence:
// every row of an establishment missing from UPS or deactivated, and each
// row that repeats the key of the row before it, is of another competence
// or of a procedure missing from PA, is dropped and listed. `files` names
// the files by number. False when the operator gave up the output or
// cancelled the report: then nothing may be loaded.
bool budget_critique(BudgetStage& stage, const std::vector<std::string>& files,
                     const ReadFindings& read, std::string_view open_competence,
                     CritiqueResult* result);

}  // namespace kav
