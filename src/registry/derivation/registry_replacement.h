// The registry tables replaced all together. The new files are written
// into a folder of their own inside the program folder, under their final
// names, and moved over the old ones only once every one of them is
// complete and marked so; an interrupted run therefore leaves either the
// old registry whole or a complete new one, which the next start puts in
// place.
#pragma once

#include <string>

#include "base/status.h"

namespace kav {

// The folder of the new files inside the program folder, and the mark that
// they are complete.
inline constexpr const char* kNewRegistryFolder = "CADASTRO.NOVO";
inline constexpr const char* kNewRegistryComplete = "COMPLETO";

class RegistryReplacement {
 public:
  explicit RegistryReplacement(std::string program_folder);
  // Removes the new files it made unless they were committed.
  ~RegistryReplacement();
  RegistryReplacement(const RegistryReplacement&) = delete;
  RegistryReplacement& operator=(const RegistryReplacement&) = delete;

  // Discards what an earlier run left unmarked, then makes the empty folder
  // of the new files. New files an earlier run marked complete are left to
  // the next start: Invalid.
  Status Begin();
  // The folder of the new files (full path).
  const std::string& folder() const { return folder_; }
  // Syncs the new files, marks them complete and moves them over the old
  // ones. The tables being replaced must be closed. A failure after the
  // mark leaves the move to the next start.
  Status Commit();
  // Whether the new files were marked complete (a failed Commit() leaves
  // them to the next start).
  bool marked() const { return marked_; }

 private:
  std::string program_;
  std::string folder_;
  bool made_ = false;  // the folder of the new files is this run's
  bool marked_ = false;
};

// What an earlier run left in the program folder.
enum class LeftReplacement { kNone, kCompleted, kDiscarded };

// Moves complete new files over the old ones, or removes new files that
// were never marked complete.
Status finish_registry_replacement(const std::string& program_folder, LeftReplacement* what);

// At start: the same, telling the operator what was found.
void resume_registry_replacement(const std::string& program_folder);

}  // namespace kav
