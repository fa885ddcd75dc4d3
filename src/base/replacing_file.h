// Writes a file under a temporary name in the same folder and puts it in
// place of the target only on Commit(): flush, sync, rename, sync the folder.
// A writer destroyed without Commit() removes its temporary file, so a
// failure anywhere leaves the old file exactly as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "base/status.h"

namespace kav {

class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Makes the temporary file (never over anything already there).
  Status Open();
  Status Append(std::string_view data);
  Status WriteAt(uint64_t offset, std::string_view data);
  Status Commit();

  const std::string& temp_path() const { return temp_; }
  const std::string& target() const { return target_; }

 private:
  Status Flush();
  std::string target_;
  std::string temp_;
  std::string buf_;
  std::unique_ptr<OpenFile> file_;
  uint64_t flushed_ = 0;  // bytes appended and written
  bool committed_ = false;
};

// The name of the temporary file that stands for `target` while it is
// written: in the same folder, "<target>.tmp<process id>".
std::string temporary_name(const std::string& target);
// Makes a temporary file for `target` exclusively: a name left there by an
// earlier run of the same process id is removed first (a link, never what it
// points to), and anything put there meanwhile is refused.
Status create_temporary(const std::string& target, std::string* temp,
                        std::unique_ptr<OpenFile>* out);

// Whether `name` is one temporary_name() gave ("<...>.tmp<digits>").
bool is_temporary_name(const std::string& name);
// Removes the temporary files that runs cut short left in `folder` and its
// subfolders down to `depth` levels; answers how many.
int remove_leftover_temporaries(const std::string& folder, int depth);

// Writes `data` as the whole new content of `path`, atomically.
Status replace_file_contents(const std::string& path, std::string_view data);

// Writes a copy of `from` as the whole new content of `to`, atomically.
Status copy_file(const std::string& from, const std::string& to);

// Reads a whole file.
Status read_file(const std::string& path, std::string* out);

}  // namespace kav
