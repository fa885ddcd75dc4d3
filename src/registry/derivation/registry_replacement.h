// The registry tables replaced all together, as one set of files (see
// base/file_set_replacement.h): an interrupted run leaves either the old
// registry whole or a complete new one, which the next start puts in place.
#pragma once

#include <string>

#include "base/file_set_replacement.h"
#include "base/status.h"

namespace kav {

// The folder of the new files inside the program folder, and the mark that
// they are complete.
inline constexpr const char* kNewRegistryFolder = "CADASTRO.NOVO";
inline constexpr const char* kNewRegistryComplete = kFileSetComplete;

class RegistryReplacement {
 public:
  explicit RegistryReplacement(std::string program_folder)
      : set_(std::move(program_folder), kNewRegistryFolder) {}

  // Discards what an earlier run left unmarked, then makes the empty folder
  // of the new files. New files an earlier run marked complete are left to
  // the next start: Invalid.
  Status Begin();
  // The folder of the new files (full path).
  const std::string& folder() const { return set_.folder(); }
  // Syncs the new files, marks them complete and moves them over the old
  // ones. The tables being replaced must be closed. A failure after the
  // mark leaves the move to the next start.
  Status Commit() { return set_.Commit(); }
  // Whether the new files were marked complete (a failed Commit() leaves
  // them to the next start).
  bool marked() const { return set_.marked(); }

 private:
  FileSetReplacement set_;
};

// Moves complete new files over the old ones, or removes new files that
// were never marked complete.
Status finish_registry_replacement(const std::string& program_folder, LeftReplacement* what);

// At start: the same, telling the operator what was found.
void resume_registry_replacement(const std::string& program_folder);

}  // namespace kav
