// Reads a text file line by line through a fixed buffer, so that a file of
// any size is never held whole: LF ends a line, a CR just before it is
// dropped, and a last line without its end counts. A line longer than the
// reader's limit ends the reading with an error that names it, so that a
// file without line ends (or an endless device) is refused, not held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "base/status.h"

namespace kav {

class LineReader {
 public:
  // Far above the longest line of any file the program reads.
  static constexpr size_t kDefaultLineLimit = 64 * 1024;

  explicit LineReader(size_t line_limit = kDefaultLineLimit) : line_limit_(line_limit) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens `path` through the file system; on failure errno_value() tells why.
  Status Open(const std::string& path);
  // The next line without its end; false at the end of the file or on a
  // read error (then status() is not ok). The view lasts until the next call.
  bool Next(std::string_view* line);
  // The next line of a file of fixed-width lines whose bytes may include
  // LF: `width` bytes when CR LF or LF follows them, else as Next() reads
  // a line (a short line, or the last one).
  bool NextFixed(size_t width, std::string_view* line);
  const Status& status() const { return status_; }
  // The number of lines read so far (the last one returned is this one).
  uint64_t line_number() const { return line_number_; }
  int errno_value() const { return errno_; }

 private:
  bool Fill();
  // Takes `length` bytes as the line and `end` bytes after it.
  std::string_view Take(size_t length, size_t end);

  // Refuses the line being read when its length passes the limit.
  bool TooLong(size_t length);

  const size_t line_limit_;
  std::unique_ptr<OpenFile> file_;
  uint64_t line_number_ = 0;
  uint64_t offset_ = 0;  // of the next byte to read
  std::string buf_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  Status status_;
  int errno_ = 0;
};

}  // namespace kav
