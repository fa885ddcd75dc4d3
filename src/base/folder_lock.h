// One program at a time on a folder: a lock held on the file KAV32.LCK of
// the folder for as long as its holder lives. kav32 takes it before it reads
// or writes anything in its folder; dbftool takes it to write a table.
#pragma once

#include <memory>
#include <string>

#include "base/file_system.h"
#include "base/status.h"

namespace kav {

inline constexpr const char* kFolderLockFile = "KAV32.LCK";

class FolderLock {
 public:
  // Takes the lock of `folder`: InUse, with a message for the operator, when
  // another program holds it.
  static Status Take(const std::string& folder, std::unique_ptr<FolderLock>* out);

 private:
  explicit FolderLock(std::unique_ptr<OpenFile> file) : file_(std::move(file)) {}
  std::unique_ptr<OpenFile> file_;
};

}  // namespace kav
