// Reading one budget file into the stage of the import: header check,
// every record unscrambled and checked, its rows staged as they are read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "budget/budget_critique.h"
#include "budget/budget_stage.h"

namespace kav {

enum class FileRead {
  kTaken,      // every record of the file is staged
  kDiscarded,  // a record's check value differs, or a record is cut: none of
               // the file's rows stays
  kFailed,     // the file could not be opened or read, or is not a budget file (shown)
};

// Shows the progress of the reading: the line and the file's version.
using ReadingShown = std::function<void(uint64_t line, const std::string& version)>;

// Reads the budget file at `path` for the open competence into `stage`,
// its rows numbered `file`. *rows gets the rows taken; *discarded describes
// a file left out.
FileRead read_budget_file(const std::string& path, std::string_view open_competence, uint32_t file,
                          BudgetStage* stage, const ReadingShown& shown, uint64_t* rows,
                          DiscardedFile* discarded);

}  // namespace kav
