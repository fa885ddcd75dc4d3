#include "base/line_reader.h"

#include <cstring>
#include <string>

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
  ++line_number_;
  return l;
}

bool LineReader::TooLong(size_t length) {
  if (length <= line_limit_) return false;
  status_ = Status::Corrupt("LINHA " + std::to_string(line_number_ + 1) + " COM MAIS DE " +
                            std::to_string(line_limit_) + " CARACTERES");
  return true;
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
    const char* nl =
        static_cast<const char*>(std::memchr(buf_.data() + scanned, '\n', end_ - scanned));
    const size_t pending = end_ - begin_;
    if (nl != nullptr) {
      const size_t length = size_t(nl - buf_.data()) - begin_;
      const bool cr = length > 0 && nl[-1] == '\r';
      if (TooLong(length - cr)) return false;
      *line = Take(length, 1);
      if (cr) line->remove_suffix(1);
      return true;
    }
    // A CR at the end of what is read may be the one before LF.
    if (TooLong(pending > 0 ? pending - 1 : 0)) return false;
    if (Fill()) {
      scanned = begin_ + pending;
      continue;
    }
    if (!status_.ok() || pending == 0) return false;
    const bool cr = buf_[end_ - 1] == '\r';
    if (TooLong(pending - cr)) return false;
    *line = Take(pending, 0);  // the last line, without its end
    if (cr) line->remove_suffix(1);
    return true;
  }
}

}  // namespace kav
