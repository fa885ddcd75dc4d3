// libzip sources over the file-system seam, so that every byte of an archive
// read or written, and of a file packed into one, goes through file_system().
// Each object outlives the libzip source made from it. A failure of the file
// system is kept as a Status (its message names the file), so that the
// caller can tell it rather than libzip's translation of it.
#pragma once

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/file_system.h"
#include "base/replacing_file.h"
#include "base/status.h"
#include "platform/zip_archive.h"

namespace kav {

// What every source shares: the libzip error and the first failure.
class ZipSeamSource {
 public:
  ZipSeamSource() { zip_error_init(&error_); }
  virtual ~ZipSeamSource() { zip_error_fini(&error_); }
  ZipSeamSource(const ZipSeamSource&) = delete;
  ZipSeamSource& operator=(const ZipSeamSource&) = delete;

  // The first failure of the file system under the source; ok when none.
  const Status& failure() const { return failure_; }

 protected:
  static zip_int64_t Callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd);
  virtual zip_int64_t Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) = 0;
  // 0 when `st` is ok; else keeps it, sets the libzip error `zip_code` and
  // gives libzip's -1.
  zip_int64_t Done(const Status& st, int zip_code);
  // Gives libzip's -1 for a command this source does not take.
  zip_int64_t Unsupported();

  zip_error_t error_;

 private:
  Status failure_;
};

// An archive on disk. Read through an OpenFile; when writable, written anew
// under a temporary name (ReplacingFile) that takes the archive's place only
// once it is complete and on the disk. A missing archive is one that does
// not exist yet; a folder or device under its name is refused.
class ArchiveFile : public ZipSeamSource {
 public:
  ArchiveFile(std::string path, bool writable) : path_(std::move(path)), writable_(writable) {}

  const std::string& path() const { return path_; }
  // A new libzip source over this file, for zip_open_from_source.
  zip_source_t* NewSource(zip_error_t* error) {
    return zip_source_function_create(&Callback, this, error);
  }

 private:
  zip_int64_t Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) override;
  zip_int64_t Stat(zip_stat_t* st);
  Status OpenForReading();
  zip_int64_t Read(void* data, zip_uint64_t len);
  zip_int64_t BeginWrite();
  zip_int64_t Write(const char* data, zip_uint64_t len);
  zip_int64_t Commit();

  std::string path_;
  bool writable_;
  std::unique_ptr<OpenFile> reader_;
  uint64_t size_ = 0;
  uint64_t read_at_ = 0;
  std::unique_ptr<ReplacingFile> writer_;
  uint64_t write_at_ = 0;
  uint64_t written_ = 0;  // the end of what was written
};

// A file read whole into a member being packed, telling the progress.
class PackedFile : public ZipSeamSource {
 public:
  PackedFile(std::string path, size_t index, const ZipProgress* progress)
      : path_(std::move(path)), index_(index), progress_(progress) {}

  const std::string& path() const { return path_; }
  // Opens the file; anything but a file (or a link to one) is not found.
  Status Open();
  // A new libzip source over the opened file, for zip_file_add.
  zip_source_t* NewSource(zip_t* za) { return zip_source_function(za, &Callback, this); }

 private:
  zip_int64_t Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) override;
  void Tell(int64_t done) const;

  std::string path_;
  size_t index_;
  const ZipProgress* progress_;
  std::unique_ptr<OpenFile> file_;
  int64_t size_ = 0;
  int64_t mtime_ = 0;
  int64_t done_ = 0;
};

}  // namespace kav
