#include "registry/cnes_import/kit_text_load.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/batch_worker.h"
#include "base/file_system.h"
#include "base/line_reader.h"
#include "base/replacing_file.h"
#include "xbase/table.h"

namespace kav {

namespace {

constexpr size_t kReadSize = 1 << 20;
constexpr size_t kBatchBytes = 2 << 20;

// Makes whole records from lines: the deletion flag, then the fields in
// the order of the layout, each cut or padded with blanks to its width.
// Fields that follow each other in the line are copied as one stretch.
class RecordMaker {
 public:
  RecordMaker(const KitLayout& layout, size_t trailer) : trailer_(trailer) {
    size_t at = 1;
    for (const KitField& f : layout.fields) {
      const size_t start = size_t(f.first - 1), width = size_t(f.width());
      if (!runs_.empty() && runs_.back().start + runs_.back().width == start) {
        runs_.back().width += width;
      } else {
        runs_.push_back({start, width, at});
      }
      at += width;
    }
    length_ = at;
  }

  size_t length() const { return length_; }

  // Writes the record of `line` at `rec` (length() bytes).
  void Make(std::string_view line, char* rec) const {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t body = line.size() > trailer_ ? line.size() - trailer_ : 0;
    rec[0] = ' ';
    for (const Run& r : runs_) {
      if (r.start >= body) {  // the rest stays blank
        std::memset(rec + r.at, ' ', length_ - r.at);
        return;
      }
      const size_t n = std::min(r.width, body - r.start);
      std::memcpy(rec + r.at, line.data() + r.start, n);
      std::memset(rec + r.at + n, ' ', r.width - n);
    }
  }

 private:
  struct Run {
    size_t start, width;  // in the line
    size_t at;            // in the record
  };
  std::vector<Run> runs_;
  size_t trailer_;
  size_t length_ = 1;
};

// The longest line a kit file may have: its widest layout is under 800
// characters; as the program's other line readers, far above it.
constexpr size_t kLineLimit = LineReader::kDefaultLineLimit;

// Whether a line of `length` bytes, `last` the final one, passes the limit
// (a CR before the LF does not count).
bool too_long(size_t length, char last) { return length - (last == '\r') > kLineLimit; }

Status line_too_long(uint64_t n) {
  return Status::Corrupt("LINHA " + std::to_string(n) + " COM MAIS DE " +
                         std::to_string(kLineLimit) + " CARACTERES");
}

// Calls `line` for every line of the file (LF ends a line; a last line
// without one counts); a line over kLineLimit ends the reading.
template <typename Line>
Status for_each_line(OpenFile& file, uint64_t size, const LoadProgress& progress, Line line) {
  std::vector<char> buf(kReadSize);
  std::string carry;
  uint64_t done = 0, lines = 0;
  for (;;) {
    size_t n = 0;
    KAV_RETURN_IF_ERROR(file.ReadAt(done, buf.size(), buf.data(), &n));
    if (n == 0) break;
    done += n;
    std::string_view chunk(buf.data(), n);
    size_t eol;
    while ((eol = chunk.find('\n')) != std::string_view::npos) {
      ++lines;
      if (carry.size() + eol > kLineLimit &&
          too_long(carry.size() + eol, eol > 0 ? chunk[eol - 1] : carry.back())) {
        return line_too_long(lines);
      }
      if (carry.empty()) {
        KAV_RETURN_IF_ERROR(line(chunk.substr(0, eol)));
      } else {
        carry.append(chunk.substr(0, eol));
        KAV_RETURN_IF_ERROR(line(carry));
        carry.clear();
      }
      chunk.remove_prefix(eol + 1);
    }
    // A CR at the end of what is read may be the one before LF.
    if (carry.size() + chunk.size() > kLineLimit + 1) return line_too_long(lines + 1);
    carry.append(chunk);
    if (progress) progress(done, size);
  }
  if (carry.empty()) return Status::Ok();
  if (too_long(carry.size(), carry.back())) return line_too_long(lines + 1);
  return line(carry);
}

// Records made from the lines, appended together.
struct Batch {
  std::string bytes;  // room for a batch, used up to `used`
  size_t used = 0;
};

// Appends a batch to the table, whose index build takes the keys.
Status append_batch(xbase::Table& t, const Batch& b) {
  if (b.used == 0) return Status::Ok();
  return t.AppendRecords(std::string_view(b.bytes.data(), b.used));
}

Status fill_table(OpenFile& file, uint64_t size, const KitLayout& layout, const TextLoad& how,
                  xbase::Table* t, const LoadProgress& progress, uint64_t* records) {
  const RecordMaker maker(layout, how.trailer);
  const size_t length = maker.length();
  if (length != size_t(t->record_length())) {
    return Status::Invalid("registro de tamanho inesperado: " + t->path());
  }
  // Batches beyond the engine's own append buffer go straight to the file;
  // a small text needs no more than its size.
  const size_t per_batch = std::max<size_t>(1, std::min<uint64_t>(kBatchBytes, size) / length);
  // The batches are appended on a thread of their own while the next is
  // made; that thread also takes the index keys.
  BatchWorker<Batch> appender(Batch{std::string(per_batch * length, ' '), 0},
                              [&](Batch& b) { return append_batch(*t, b); });
  Batch batch = appender.Take();
  bool header = !how.keep_header;
  Status st = for_each_line(file, size, progress, [&](std::string_view line) {
    if (header) {
      header = false;
      return Status::Ok();
    }
    ++*records;
    maker.Make(line, batch.bytes.data() + batch.used);
    batch.used += length;
    if (batch.used == batch.bytes.size()) {
      if (appender.failed()) return appender.Finish();
      appender.Give(std::move(batch));
      batch = appender.Take();
      batch.used = 0;
    }
    return Status::Ok();
  });
  if (st.ok()) appender.Give(std::move(batch));
  const Status appended = appender.Finish();
  return st.ok() ? appended : st;
}

}  // namespace

Status load_text_aside(const std::string& text_path, const KitLayout& layout,
                       const TextLoad& how, const std::string& table_path,
                       const std::string& index_path, const LoadProgress& progress,
                       uint64_t* records, TextAside* aside) {
  *records = 0;
  *aside = TextAside{table_path, temporary_name(table_path), how.key.empty() ? "" : index_path,
                     how.key.empty() ? "" : temporary_name(index_path)};
  std::unique_ptr<OpenFile> text;
  KAV_RETURN_IF_ERROR(file_system().Open(text_path, OpenMode::kRead, false, &text));
  uint64_t size = 0;
  if (!text->Size(&size).ok()) size = 0;
  remove_aside(*aside);
  Status result = xbase::Table::Create(aside->table_temp, layout.table_fields());
  std::unique_ptr<xbase::Table> t;
  if (result.ok()) result = xbase::Table::Open(aside->table_temp, &t);
  // The index is written at the end from the keys of the records appended.
  const bool indexed = !how.key.empty();
  if (result.ok() && indexed) {
    result = t->BeginBulkAppend({{aside->index_temp, std::string(how.key), how.unique, 0, true}});
  }
  if (result.ok()) result = fill_table(*text, size, layout, how, t.get(), progress, records);
  text.reset();
  if (result.ok() && indexed) result = t->EndBulkAppend();
  if (t) {
    const Status closed = t->Close();
    if (result.ok()) result = closed;
  }
  if (!result.ok()) remove_aside(*aside);
  return result;
}

Status put_in_place(const TextAside& aside) {
  // The table of an earlier load goes first: renaming over it would have
  // the file system write the whole new table out there and then.
  FileSystem& fs = file_system();
  (void)fs.RemoveFile(aside.table);
  Status result = fs.Rename(aside.table_temp, aside.table);
  if (result.ok() && !aside.index.empty()) result = fs.Rename(aside.index_temp, aside.index);
  if (!result.ok()) remove_aside(aside);
  return result;
}

void remove_aside(const TextAside& aside) {
  if (!aside.table_temp.empty()) (void)file_system().RemoveFile(aside.table_temp);
  if (!aside.index_temp.empty()) (void)file_system().RemoveFile(aside.index_temp);
}

Status load_text_table(const std::string& text_path, const KitLayout& layout,
                       const TextLoad& how, const std::string& table_path,
                       const std::string& index_path, const LoadProgress& progress,
                       uint64_t* records) {
  TextAside aside;
  KAV_RETURN_IF_ERROR(
      load_text_aside(text_path, layout, how, table_path, index_path, progress, records, &aside));
  return put_in_place(aside);
}

}  // namespace kav
