#include "registry/kit_text_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "xbase/index_sort.h"
#include "xbase/key_expr.h"
#include "xbase/table.h"

namespace kav {

namespace {

constexpr size_t kReadSize = 1 << 20;

Status errno_status(const std::string& what) {
  return Status::IoError(what + ": " + std::strerror(errno));
}

// Fills the current record from one line.
class RecordFiller {
 public:
  RecordFiller(const KitLayout& layout, size_t trailer) : trailer_(trailer) {
    for (const KitField& f : layout.fields) slices_.push_back({size_t(f.first - 1), size_t(f.width())});
  }

  Status Fill(xbase::Table* t, std::string_view line) const {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view body =
        line.substr(0, line.size() > trailer_ ? line.size() - trailer_ : 0);
    KAV_RETURN_IF_ERROR(t->Append());
    for (size_t i = 0; i < slices_.size(); ++i) {
      const Slice& s = slices_[i];
      if (s.start >= body.size()) break;  // the rest stays blank
      KAV_RETURN_IF_ERROR(t->put_raw(int(i), body.substr(s.start, s.width)));
    }
    return Status::Ok();
  }

 private:
  struct Slice {
    size_t start, width;
  };
  std::vector<Slice> slices_;
  size_t trailer_;
};

// Calls `line` for every line of the file (LF ends a line; a last line
// without one counts).
template <typename Line>
Status for_each_line(int fd, uint64_t size, const LoadProgress& progress, Line line) {
  std::vector<char> buf(kReadSize);
  std::string carry;
  uint64_t done = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_status("leitura");
    }
    if (n == 0) break;
    done += uint64_t(n);
    std::string_view chunk(buf.data(), size_t(n));
    size_t eol;
    while ((eol = chunk.find('\n')) != std::string_view::npos) {
      if (carry.empty()) {
        KAV_RETURN_IF_ERROR(line(chunk.substr(0, eol)));
      } else {
        carry.append(chunk.substr(0, eol));
        KAV_RETURN_IF_ERROR(line(carry));
        carry.clear();
      }
      chunk.remove_prefix(eol + 1);
    }
    carry.append(chunk);
    if (progress) progress(done, size);
  }
  if (!carry.empty()) KAV_RETURN_IF_ERROR(line(carry));
  return Status::Ok();
}

// The keys of the loaded records, sorted into an index at the end.
class IndexBuilder {
 public:
  Status Start(const xbase::Table& t, const TextLoad& how, const std::string& index_path) {
    if (how.key.empty()) return Status::Ok();
    KAV_RETURN_IF_ERROR(xbase::KeyExpr::Parse(how.key, t.fields(), &key_));
    sorter_ = std::make_unique<xbase::IndexSorter>(key_.length(), how.unique, index_path);
    buf_.resize(size_t(key_.length()));
    return Status::Ok();
  }
  Status Add(const xbase::Table& t) {
    if (!sorter_) return Status::Ok();
    key_.Eval(t.raw_record().data(), buf_.data());
    return sorter_->Add(std::string_view(buf_.data(), buf_.size()), t.recno());
  }
  Status Write(const std::string& index_path) {
    if (!sorter_) return Status::Ok();
    return sorter_->Write(index_path, key_.text(), key_.numeric() ? key_.decimals() : 0);
  }

 private:
  xbase::KeyExpr key_;
  std::unique_ptr<xbase::IndexSorter> sorter_;
  std::vector<char> buf_;
};

Status fill_table(int fd, uint64_t size, const KitLayout& layout, const TextLoad& how,
                  xbase::Table* t, IndexBuilder* index, const LoadProgress& progress,
                  uint64_t* records) {
  const RecordFiller filler(layout, how.trailer);
  bool header = !how.keep_header;
  return for_each_line(fd, size, progress, [&](std::string_view line) {
    if (header) {
      header = false;
      return Status::Ok();
    }
    ++*records;
    KAV_RETURN_IF_ERROR(filler.Fill(t, line));
    return index->Add(*t);
  });
}

}  // namespace

Status load_text_table(const std::string& text_path, const KitLayout& layout,
                       const TextLoad& how, const std::string& table_path,
                       const std::string& index_path, const LoadProgress& progress,
                       uint64_t* records) {
  *records = 0;
  const int fd = ::open(text_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno_status(text_path);
  struct stat st;
  const uint64_t size = ::fstat(fd, &st) == 0 ? uint64_t(st.st_size) : 0;
  const std::string temp = table_path + ".tmp" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  Status result = xbase::Table::Create(temp, layout.table_fields());
  std::unique_ptr<xbase::Table> t;
  IndexBuilder index;
  if (result.ok()) result = xbase::Table::Open(temp, &t);
  if (result.ok()) result = index.Start(*t, how, index_path);
  if (result.ok()) result = fill_table(fd, size, layout, how, t.get(), &index, progress, records);
  if (t) {
    const Status closed = t->Close();
    if (result.ok()) result = closed;
  }
  ::close(fd);
  if (result.ok() && ::rename(temp.c_str(), table_path.c_str()) != 0) {
    result = errno_status(table_path);
  }
  if (!result.ok()) ::unlink(temp.c_str());
  if (result.ok()) result = index.Write(index_path);
  return result;
}

}  // namespace kav
