// A dBASE III memo file (.DBT): 512-byte blocks, block 0 holds the next free
// block; each memo is its text followed by 0x1A 0x1A. Memos are only ever
// appended; a changed memo takes new blocks. A memo holds at most
// kMaxMemo bytes; one read without its end mark within twice that is
// damaged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"
#include "xbase/file.h"

namespace kav::xbase {

constexpr size_t kMaxMemo = 64 * 1024;

class MemoFile {
 public:
  static Status Create(const std::string& path);
  static Status Open(const std::string& path, std::unique_ptr<MemoFile>* out);

  // Block 0 means no memo (empty text).
  Status Read(uint32_t block, std::string* text) const;
  // Appends a memo. A file whose next free block lies beyond its end is
  // damaged and takes no new memo.
  Status Write(std::string_view text, uint32_t* block);
  Status Flush();
  // Flushes and puts the file on the disk.
  Status Sync();

 private:
  MemoFile(std::unique_ptr<File> f, uint32_t next, bool next_beyond_end)
      : file_(std::move(f)), next_(next), next_beyond_end_(next_beyond_end) {}
  std::unique_ptr<File> file_;
  uint32_t next_;
  bool next_beyond_end_;
  bool dirty_ = false;
};

}  // namespace kav::xbase
