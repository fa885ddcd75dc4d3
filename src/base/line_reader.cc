#include "base/line_reader.h"

#include <cstring>

namespace kav {

namespace {
constexpr size_t kBufferSize = 1 << 20;
}

Status LineReader::Open(const std::string& path) {
  const Status st = file_system().Open(path, OpenMode::kRead, false, &file_);
  if (!st.ok()) {
    errno_ = st.error_number();
    return st;
  }
  buf_.resize(kBufferSize);
  return Status::Ok();
}

// Moves the unread bytes to the front and reads more after them; false at
// the end of the file or on an error.
bool LineReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);  // a line longer than the buffer
  size_t n = 0;
  status_ = file_->ReadAt(offset_, buf_.size() - end_, buf_.data() + end_, &n);
  if (status_.ok() && n > 0) {
    offset_ += n;
    end_ += n;
    return true;
  }
  errno_ = status_.error_number();
  eof_ = true;
  return false;
}

std::string_view LineReader::Take(size_t length, size_t end) {
  std::string_view l(buf_.data() + begin_, length);
  begin_ += length + end;
  return l;
}

bool LineReader::NextFixed(size_t width, std::string_view* line) {
  if (!file_ || !status_.ok()) return false;
  while (end_ - begin_ < width + 2 && Fill()) {
  }
  if (!status_.ok()) return false;
  const char* p = buf_.data() + begin_;
  const size_t available = end_ - begin_;
  if (available > width && p[width] == '\n') {
    *line = Take(width, 1);
    return true;
  }
  if (available > width + 1 && p[width] == '\r' && p[width + 1] == '\n') {
    *line = Take(width, 2);
    return true;
  }
  return Next(line);
}

bool LineReader::Next(std::string_view* line) {
  if (!file_ || !status_.ok()) return false;
  size_t scanned = begin_;
  for (;;) {
    const void* nl = std::memchr(buf_.data() + scanned, '\n', end_ - scanned);
    const size_t pending = end_ - begin_;
    if (nl != nullptr) {
      *line = Take(size_t(static_cast<const char*>(nl) - buf_.data()) - begin_, 1);
    } else if (!Fill()) {
      if (!status_.ok() || pending == 0) return false;
      *line = Take(pending, 0);  // the last line, without its end
    } else {
      scanned = begin_ + pending;
      continue;
    }
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    return true;
  }
}

}  // namespace kav
