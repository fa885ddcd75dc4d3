// A dBASE III table opened exclusively, with its memo file and any number of
// attached NTX indexes kept up to date on every write. Navigation follows
// the current order (0 = record order, n = the n-th attached index) and skips
// records marked deleted (unless shown) and records the filter refuses.
// Past the last record the table stands on the blank phantom record
// (recno() == record_count() + 1, eof() true).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "xbase/field.h"
#include "xbase/file.h"
#include "xbase/key_expr.h"
#include "xbase/memo.h"
#include "xbase/ntx.h"

namespace kav {
class ReplacingFile;
}

namespace kav::xbase {

// Called during long work with (done, total).
using Progress = std::function<void(uint64_t done, uint64_t total)>;

class Table {
 public:
  // Creates an empty table (and its .DBT when a field is a memo). Fails when
  // the file exists.
  static Status Create(const std::string& path, const std::vector<FieldDef>& fields);
  // Opens a table; a replacement of it and its indexes that an interrupted
  // run left (see replacement_set()) is first finished or discarded.
  static Status Open(const std::string& path, std::unique_ptr<Table>* out);
  // The subfolder, beside the table, in which the files that replace a
  // table and its indexes all together are written ("S_PRD.NOVO" for
  // ".../S_PRD.DBF"); see base/file_set_replacement.h.
  static std::string replacement_set(const std::string& table_path);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Writes everything pending and releases the files; errors are reported
  // here (the destructor closes silently).
  Status Close();
  Status Flush();
  // Flushes and puts the table, its memo file and its attached indexes on
  // the disk.
  Status Sync();

  // Structure.
  const std::string& path() const { return path_; }
  const std::vector<Field>& fields() const { return fields_; }
  int field_index(std::string_view name) const;  // -1 when absent; any case
  int record_length() const { return rec_len_; }
  uint32_t record_count() const { return count_; }  // deleted records included
  uint8_t version() const { return version_; }

  // Position.
  uint32_t recno() const { return cur_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool found() const { return found_; }
  Status GoTo(uint32_t recno);  // any record, visible or not; beyond the end: phantom
  Status GoTop();
  Status GoBottom();
  Status Skip(int64_t n = 1);

  // Visibility.
  void set_show_deleted(bool show) { show_deleted_ = show; }
  void set_filter(std::function<bool(const Table&)> filter) { filter_ = std::move(filter); }

  // The current record.
  bool deleted() const { return rec_[0] == '*'; }
  std::string_view raw(int field) const;
  std::string_view raw_record() const { return rec_; }
  Status memo(int field, std::string* text) const;
  // Puts a value by type: C padded or cut, N reformatted to its width and
  // decimals (a value that does not fit is an error), D "YYYYMMDD" or blank,
  // L T/F, M the memo text.
  Status put(int field, std::string_view value);
  // Puts bytes exactly (padded with blanks or cut to the width).
  Status put_raw(int field, std::string_view bytes);

  Status Append();  // a new blank record becomes current
  // Appends whole records: `records` holds one or more records of the
  // record length, each beginning with its deletion flag. The attached
  // indexes get their keys as with Append; the last record becomes current.
  Status AppendRecords(std::string_view records);
  Status Delete();
  Status Recall();
  // Removes the deleted records (the file is rewritten only when there is
  // one) and rebuilds the attached indexes; a rewritten table replaces the
  // old one together with its indexes.
  Status Pack(const Progress& progress = nullptr);
  Status Zap();
  // Cuts the table back to its first `count` records (never beyond its
  // end): the header count, the file's length and its end mark, put on the
  // disk, the header count first, so that an interruption leaves a table
  // that opens. Records appended after them go, written or not; the
  // attached indexes are written anew from the records kept, what they
  // held in memory never written.
  Status Truncate(uint32_t count, const Progress& progress = nullptr);

  // Indexes. Creating one over the table replaces its file; an attached
  // index of the same file is rebuilt in place.
  struct NewIndex {
    std::string path;
    std::string key_expr;
    bool unique = false;
    // Memory for the keys of this index and their sorting, beyond which
    // they are sorted in runs on disk; 0 for a share of the 64 MB of keys
    // that the indexes written together hold.
    size_t memory = 0;
    // Pages filled evenly, as sorted keys fill them, even when the keys
    // come in order (else those are written as they come, each page one
    // item short of full).
    bool even_pages = false;
  };
  // Pack() writing `indexes` (attached or not) anew from the records kept,
  // instead of the attached ones.
  Status Pack(const std::vector<NewIndex>& indexes, const Progress& progress);
  Status CreateIndex(const std::string& ntx_path, std::string_view key_expr, bool unique,
                     const Progress& progress = nullptr);
  // Several at once, in one pass over the records.
  Status CreateIndexes(const std::vector<NewIndex>& indexes, const Progress& progress = nullptr);
  // Bulk appending to a table with no index attached: BeginBulkAppend()
  // takes the keys of `indexes` from the records in the table, each record
  // appended until EndBulkAppend() adds its own, and EndBulkAppend() writes
  // the index files in key order. Meanwhile no other record may change and
  // no index may be attached.
  Status BeginBulkAppend(const std::vector<NewIndex>& indexes, const Progress& progress = nullptr);
  Status EndBulkAppend();
  Status AttachIndex(const std::string& ntx_path);
  Status CloseIndexes();
  int index_count() const { return static_cast<int>(indexes_.size()); }
  const NtxIndex& index(int order) const { return *indexes_[order - 1].ntx; }
  const KeyExpr& index_key(int order) const { return indexes_[order - 1].key; }
  Status SetOrder(int order);
  int order() const { return order_; }
  // Seeks on the current order; a key shorter than the index key matches
  // as a prefix. Not found: phantom, unless soft (then the next key).
  Status Seek(std::string_view key, bool soft = false);
  std::string current_key() const;  // key of the current record in the current order

 private:
  struct Index {
    std::unique_ptr<NtxIndex> ntx;
    KeyExpr key;
    std::string old_key;  // key of the current record before it changed
    std::string key_buf;  // room for a key of the current record
  };

  class IndexBuild;

  Table();
  // Opens without looking at the memo file when `with_memo` is false.
  static Status OpenTable(const std::string& path, bool with_memo, std::unique_ptr<Table>* out);
  // Starts `build` with the keys of the records in the table.
  Status StartIndexBuild(IndexBuild& build, const std::vector<NewIndex>& list, const Progress& progress);
  Status NotInBulk(const char* what) const;
  Status ReadHeader();
  Status WriteHeader();
  Status Commit();
  Status Load(uint32_t recno);
  void LoadPhantom();
  Status ReadRecord(uint32_t recno, char* dst);
  Status FlushAppends();
  Status WriteWindow();
  Status MarkDirty();
  bool Visible() const;
  Status GoEnd(bool top);
  Status SkipInvisible(bool forward);
  Status NaturalStep(bool forward, bool* moved);
  Status IndexStep(bool forward, bool* moved);
  Status PlaceIndexCursor(Index& ix);
  bool KeyMatchesCursor(Index& ix);
  Status LoadIndexed(Index& ix);
  Index& current_index() { return indexes_[static_cast<size_t>(order_ - 1)]; }
  // Writes a new table of `keep_count` records from `body` and `indexes`
  // over it, and puts them in place of the old files all together.
  Status ReplaceBody(uint32_t keep_count, const std::vector<NewIndex>& indexes,
                     const std::function<Status(ReplacingFile&)>& body, const Progress& progress);
  std::vector<NewIndex> attached_indexes() const;
  Status ReopenAfterReplace();
  // Gives the records, up to `upto`, to `fn` in record order.
  Status ScanRecords(const std::function<Status(uint32_t recno, const char* rec)>& fn,
                     const Progress& progress, uint32_t upto = 0xFFFFFFFFu);

  std::string path_;
  std::unique_ptr<File> file_;
  std::unique_ptr<MemoFile> memo_;
  uint8_t version_ = 0x03;
  uint32_t header_len_ = 0;
  int rec_len_ = 0;
  uint32_t count_ = 0;
  std::vector<Field> fields_;
  // Field names, upper case, looked up without making a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> by_name_;
  // The names asked for last, as given, with their answers: a field is read
  // by name over and over in a walk.
  struct NameSlot {
    char name[10];
    uint8_t size = 0;  // 0: empty
    int index = -1;
  };
  mutable NameSlot asked_[64];
  int FindField(std::string_view name) const;

  uint32_t cur_ = 1;
  bool eof_ = true, bof_ = true, found_ = false;
  std::string rec_;
  bool dirty_ = false;
  bool is_new_ = false;
  bool changed_ = false;  // header date and count to be written

  // Sequential reads come from a window of whole records; records changed
  // in it are written with it.
  std::vector<char> window_;
  uint32_t window_first_ = 0, window_count_ = 0, last_loaded_ = 0;
  bool window_dirty_ = false;
  // Records read lately from the file, one slot per record number modulo
  // kCachedRecords: a walk that goes back to a record it has read (a rule
  // that puts the table back where it found it) finds it here. Kept in
  // step with every record written; forgotten when the file is replaced or
  // cut.
  static constexpr uint32_t kCachedRecords = 256;
  std::vector<char> cache_;
  std::vector<uint32_t> cached_;  // the record number in each slot, 0 none
  void CacheRecord(uint32_t recno, const char* record, bool only_if_held);
  void ForgetCachedRecords() { cached_.assign(cached_.size(), 0); }
  // Appended records not yet written: records disk_count_+1 .. count_.
  std::string appends_;
  uint32_t disk_count_ = 0;

  std::vector<Index> indexes_;
  std::unique_ptr<IndexBuild> bulk_;  // keys of a bulk append
  int order_ = 0;
  bool show_deleted_ = false;
  std::function<bool(const Table&)> filter_;
};

}  // namespace kav::xbase
