// A set of files that belong together (tables and their indexes) replaced
// all together. The new files are written into a folder of their own inside
// the folder they replace files of, under their final names, and moved over
// the old ones only once every one of them is complete and marked so. An
// interrupted run therefore leaves either the old set whole or a complete
// new one, which finish_file_set() puts in place at the next start.
#pragma once

#include <string>

#include "base/status.h"

namespace kav {

// The mark, inside the folder of the new files, that they are complete.
inline constexpr const char* kFileSetComplete = "COMPLETO";

class FileSetReplacement {
 public:
  // Files of `target_folder` replaced from its subfolder `set_name`.
  FileSetReplacement(std::string target_folder, std::string set_name);
  // Removes the new files it made unless they were marked complete.
  ~FileSetReplacement();
  FileSetReplacement(const FileSetReplacement&) = delete;
  FileSetReplacement& operator=(const FileSetReplacement&) = delete;

  // Discards what an earlier run left unmarked, then makes the empty folder
  // of the new files. New files an earlier run marked complete are left to
  // finish_file_set(): InUse.
  Status Begin();
  // The folder of the new files.
  const std::string& folder() const { return folder_; }
  // Syncs the new files, marks them complete and moves them over the old
  // ones (found ignoring case). The files being replaced must be closed. A
  // failure after the mark leaves the move to finish_file_set().
  Status Commit();
  // Whether the new files were marked complete.
  bool marked() const { return marked_; }

 private:
  std::string target_;
  std::string folder_;
  bool made_ = false;  // the folder of the new files is this run's
  bool marked_ = false;
};

// What an earlier run left.
enum class LeftReplacement { kNone, kCompleted, kDiscarded };

// Moves complete new files of `set_name` over the old ones of
// `target_folder`, or removes new files that were never marked complete.
Status finish_file_set(const std::string& target_folder, const std::string& set_name,
                       LeftReplacement* what);

}  // namespace kav
