// A file system that hands everything to another one and fails where it is
// told to: the n-th write failing or written in part, the n-th sync, rename,
// removal or creation failing, the disk full from the n-th write on. Tests
// put it in place (ScopedFileSystem) under a writer and check that the
// failure is reported and that the old files are as they were.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace kav {

class FaultFileSystem : public FileSystem {
 public:
  // What can be made to fail. kCreate is an Open that makes a file.
  enum class Op { kCreate, kWrite, kSync, kRename, kRemove, kMakeFolder, kTruncate, kCount };
  enum class Effect {
    kFail,     // the operation fails (an I/O error) and does nothing
    kShort,    // a write puts the first half of its bytes, then fails for want of space
    kNoSpace,  // this write and every later one fail for want of space
    kKill,     // the process is killed (SIGKILL) as the operation starts
  };

  explicit FaultFileSystem(FileSystem* base = &posix_file_system()) : base_(base) {}

  // Arms one fault: the `nth` operation of `op` from now on (1 is the next
  // one) fails with `effect`. Counts start again from zero.
  void FailAt(Op op, int nth, Effect effect = Effect::kFail);
  // Arms the fault a text names: "OPERATION:N:EFFECT", the operation one
  // of create, write, sync, rename, remove, folder, truncate and the effect
  // one of fail, short, nospace, kill ("rename:3:kill"). False when the
  // text names none.
  bool FailAt(const std::string& spec);
  // Disarms and starts counting again.
  void Reset();
  // How many operations of `op` were asked for since the last FailAt/Reset.
  int count(Op op) const;
  // Whether the armed fault has happened.
  bool fired() const;

  Status Open(const std::string& path, OpenMode mode, bool lock,
              std::unique_ptr<OpenFile>* out) override;
  Status Stat(const std::string& path, FileInfo* info) override { return base_->Stat(path, info); }
  Status List(const std::string& folder, std::vector<FileInfo>* entries) override {
    return base_->List(folder, entries);
  }
  Status ListNames(const std::string& folder, std::vector<std::string>* names) override {
    return base_->ListNames(folder, names);
  }
  Status MakeFolder(const std::string& path) override;
  Status RemoveFile(const std::string& path) override;
  Status RemoveFolder(const std::string& path) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status MakeExecutable(const std::string& path) override { return base_->MakeExecutable(path); }
  Status SyncFolder(const std::string& folder) override { return base_->SyncFolder(folder); }
  Status FreeSpace(const std::string& folder, uint64_t* bytes) override;
  Status AbsolutePath(const std::string& path, std::string* out) override {
    return base_->AbsolutePath(path, out);
  }

  // Counts `op`; the fault's effect when this is the one to fail (kFail for
  // operations other than writes), else nothing. For the files it opens.
  enum class Verdict { kPass, kFail, kShort, kNoSpace };
  Verdict Count(Op op);

 private:
  FileSystem* base_;
  mutable std::mutex mu_;
  std::array<int, static_cast<size_t>(Op::kCount)> counts_{};
  Op op_ = Op::kCount;  // none armed
  int nth_ = 0;
  Effect effect_ = Effect::kFail;
  bool fired_ = false;
  bool full_ = false;  // the disk is full (kNoSpace has fired)
};

}  // namespace kav
