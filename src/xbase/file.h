// A file of the engine, opened through the file system for reading and
// writing and held exclusively by this process, with positioned reads and
// writes. Errors name the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/file_system.h"
#include "base/status.h"

namespace kav::xbase {

class File {
 public:
  // Opens an existing file and locks it; a file held by another process gives
  // an "in use" error.
  static Status Open(const std::string& path, std::unique_ptr<File>* out);

  const std::string& path() const { return file_->path(); }
  uint64_t size() const { return size_; }

  // Reads exactly n bytes at offset; a short read is a corruption error.
  Status Read(uint64_t offset, size_t n, char* dst) const;
  // Reads up to n bytes; *got tells how many.
  Status ReadSome(uint64_t offset, size_t n, char* dst, size_t* got) const;
  Status Write(uint64_t offset, const char* src, size_t n);
  Status Truncate(uint64_t size);
  Status Sync();

 private:
  File(std::unique_ptr<OpenFile> file, uint64_t size) : file_(std::move(file)), size_(size) {}
  std::unique_ptr<OpenFile> file_;
  uint64_t size_;
};

}  // namespace kav::xbase
