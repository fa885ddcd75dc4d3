// Reading one budget file into the work table S_IPUL: header check, every
// record unscrambled and checked, its rows appended as they are read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "budget/budget_critique.h"

namespace kav {

enum class FileRead {
  kTaken,      // every record of the file is in S_IPUL
  kDiscarded,  // a record's check value differs: none of the file's rows stays
  kFailed,     // the file could not be opened or read, or is not a budget file (shown)
};

// Shows the progress of the reading: the line and the file's version.
using ReadingShown = std::function<void(uint64_t line, const std::string& version)>;

// Reads the budget file at `path` into the open table S_IPUL for the open
// competence. *rows gets the rows taken; *discarded describes a file left
// out.
FileRead read_budget_file(const std::string& path, std::string_view open_competence,
                          const ReadingShown& shown, uint64_t* rows, DiscardedFile* discarded);

}  // namespace kav
