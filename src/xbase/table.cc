#include "xbase/table.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/background.h"
#include "base/clock.h"
#include "base/file_set_replacement.h"
#include "base/file_resolver.h"
#include "base/latin1.h"
#include "base/money.h"
#include "base/replacing_file.h"
#include "base/trim.h"
#include "base/val.h"
#include "xbase/index_sort.h"
#include "xbase/little_endian.h"

namespace kav::xbase {

namespace {

constexpr size_t kWindowBytes = 64 * 1024;
constexpr size_t kAppendBytes = 1 << 20;


std::string memo_path_for(const std::string& dbf) {
  std::string base = dbf;
  size_t dot = base.rfind('.');
  size_t slash = base.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  return base + ".DBT";
}

// The header of a table: 32 bytes, one 32-byte descriptor per field, 0x0D.
std::string encode_header(uint8_t version, uint32_t count, int rec_len,
                          const std::vector<Field>& fields) {
  uint32_t header_len = 32 + 32 * static_cast<uint32_t>(fields.size()) + 1;
  std::string h(header_len, '\0');
  h[0] = static_cast<char>(version);
  Date today = current_clock().now().date;
  h[1] = static_cast<char>(today.year() - 1900 > 255 ? 255 : today.year() - 1900);
  h[2] = static_cast<char>(today.month());
  h[3] = static_cast<char>(today.day());
  wr32(&h[4], count);
  wr16(&h[8], header_len);
  wr16(&h[10], static_cast<uint32_t>(rec_len));
  for (size_t i = 0; i < fields.size(); ++i) {
    char* d = &h[32 + 32 * i];
    const FieldDef& f = fields[i].def;
    std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
    d[11] = f.type;
    if (f.type == 'C') {  // wide text fields keep the high byte in the decimals
      d[16] = static_cast<char>(f.width & 0xFF);
      d[17] = static_cast<char>(f.width >> 8);
    } else {
      d[16] = static_cast<char>(f.width);
      d[17] = static_cast<char>(f.decimals);
    }
  }
  h[header_len - 1] = 0x0D;
  return h;
}

}  // namespace

// New index files from the keys of the records of `table`, given in record
// order. While an index's keys come in order they are written as they
// come, unless its pages are to be filled evenly; the first key out of
// order sends that index to a sort, given again the keys of the table's
// records before it. The sorts share the budget of one, except those given
// memory of their own.
class Table::IndexBuild {
 public:
  explicit IndexBuild(Table& table) : table_(table) {}

  Status Start(const std::vector<NewIndex>& list) {
    const size_t shared = std::max<size_t>((64u << 20) / std::max<size_t>(list.size(), 1), 1u << 20);
    size_t longest = 0;
    for (const NewIndex& wanted : list) {
      One& o = all_.emplace_back();
      o.wanted = wanted;
      KAV_RETURN_IF_ERROR(KeyExpr::Parse(wanted.key_expr, table_.fields_, &o.key));
      const size_t n = static_cast<size_t>(o.key.length());
      o.budget = wanted.memory > 0 ? entries_within(wanted.memory, n + 4) : shared;
      if (wanted.even_pages) {
        StartSort(o);
      } else {
        KAV_RETURN_IF_ERROR(NtxWriter::Open(wanted.path, o.key.text(), o.key.length(), decimals(o.key),
                                            wanted.unique, &o.writer));
      }
      longest = std::max(longest, n);
    }
    key_.resize(longest);
    return Status::Ok();
  }

  Status Add(const char* rec, uint32_t recno) {
    for (One& o : all_) KAV_RETURN_IF_ERROR(Add(o, rec, recno));
    return Status::Ok();
  }

  size_t size() const { return all_.size(); }
  const std::string& path(size_t i) const { return all_[i].wanted.path; }

  // Writes the files, the sorted ones each but the first on a thread of its
  // own, and lets go of the keys.
  Status WriteAll() {
    std::vector<Status> done(all_.size());
    std::vector<std::unique_ptr<BackgroundTask>> tasks;
    for (size_t i = 1; i < all_.size(); ++i)
      tasks.push_back(std::make_unique<BackgroundTask>([this, i, &done] { done[i] = Write(all_[i]); }));
    if (!all_.empty()) done[0] = Write(all_[0]);
    tasks.clear();
    for (const Status& st : done) KAV_RETURN_IF_ERROR(st);
    return Status::Ok();
  }

 private:
  struct One {
    NewIndex wanted;
    KeyExpr key;
    size_t budget = 0;                    // of the sort's keys in memory
    std::unique_ptr<NtxWriter> writer;    // while the keys come in order
    std::vector<char> last;               // the key given last to the writer
    bool any = false;                     // whether there is one
    std::unique_ptr<IndexSorter> sorter;  // once they did not
  };

  static int decimals(const KeyExpr& k) { return k.numeric() ? k.decimals() : 0; }

  void StartSort(One& o) {
    o.writer.reset();
    o.sorter = std::make_unique<IndexSorter>(o.key.length(), o.wanted.unique, o.wanted.path, o.budget);
  }

  Status Add(One& o, const char* rec, uint32_t recno) {
    const size_t n = static_cast<size_t>(o.key.length());
    o.key.Eval(rec, key_.data());
    const std::string_view key(key_.data(), n);
    if (o.sorter) return o.sorter->Add(key, recno);
    const int c = o.any ? std::memcmp(key.data(), o.last.data(), n) : 1;
    if (c < 0) return ToSort(o, rec, recno);
    if (c == 0 && o.wanted.unique) return Status::Ok();  // the first record of a key stays
    o.last.resize(n);
    std::memcpy(o.last.data(), key.data(), n);
    o.any = true;
    return o.writer->Add(key, recno);
  }

  Status ToSort(One& o, const char* rec, uint32_t recno) {
    StartSort(o);
    KAV_RETURN_IF_ERROR(
        table_.ScanRecords([&](uint32_t n, const char* r) { return Add(o, r, n); }, nullptr, recno - 1));
    return Add(o, rec, recno);
  }

  Status Write(One& o) {
    Status st = o.sorter ? o.sorter->Write(o.wanted.path, o.key.text(), decimals(o.key)) : o.writer->Finish();
    o.sorter.reset();
    o.writer.reset();
    return st;
  }

  Table& table_;
  std::vector<One> all_;
  std::vector<char> key_;
};

Table::Table() = default;

Status Table::StartIndexBuild(IndexBuild& build, const std::vector<NewIndex>& list,
                              const Progress& progress) {
  KAV_RETURN_IF_ERROR(build.Start(list));
  return ScanRecords([&](uint32_t recno, const char* rec) { return build.Add(rec, recno); }, progress);
}

Status Table::NotInBulk(const char* what) const {
  if (!bulk_) return Status::Ok();
  return Status::Invalid(std::string(what) + " durante carga em massa: " + path_);
}

// ---------------------------------------------------------------------------
// Creating and opening

Status Table::Create(const std::string& path, const std::vector<FieldDef>& defs) {
  if (path_exists(path)) return Status::Invalid("tabela ja existe: " + path);
  std::vector<Field> fields;
  int offset = 1;
  bool memo = false;
  for (FieldDef d : defs) {
    KAV_RETURN_IF_ERROR(normalise_field(&d));
    for (const Field& g : fields)
      if (g.def.name == d.name) return Status::Invalid("campo repetido: " + d.name);
    memo = memo || d.type == 'M';
    fields.push_back({d, offset});
    offset += d.width;
  }
  if (fields.empty() || offset > 65535) return Status::Invalid("estrutura invalida: " + path);
  std::string h = encode_header(memo ? 0x83 : 0x03, 0, offset, fields);
  h.push_back(0x1A);
  if (memo) KAV_RETURN_IF_ERROR(MemoFile::Create(memo_path_for(path)));
  return replace_file_contents(path, h);
}

std::string Table::replacement_set(const std::string& table_path) {
  std::string name = base_name(table_path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + ".NOVO";
}

Status Table::Open(const std::string& path, std::unique_ptr<Table>* out) {
  if (path_exists(folder_of(path) + "/" + replacement_set(path))) {
    LeftReplacement left;
    KAV_RETURN_IF_ERROR(finish_file_set(folder_of(path), replacement_set(path), &left));
  }
  return OpenTable(path, true, out);
}

Status Table::OpenTable(const std::string& path, bool with_memo, std::unique_ptr<Table>* out) {
  std::unique_ptr<Table> t(new Table());
  t->path_ = path;
  KAV_RETURN_IF_ERROR(File::Open(path, &t->file_));
  KAV_RETURN_IF_ERROR(t->ReadHeader());
  bool memo = false;
  for (const Field& f : t->fields_) memo = memo || f.def.type == 'M';
  if (memo && with_memo) {
    auto dbt = resolve_path(memo_path_for(path));
    if (!dbt) return Status::NotFound("arquivo de memorando nao encontrado: " + memo_path_for(path));
    KAV_RETURN_IF_ERROR(MemoFile::Open(*dbt, &t->memo_));
  }
  t->LoadPhantom();
  Status st = t->GoTop();
  if (!st.ok()) return st;
  *out = std::move(t);
  return Status::Ok();
}

Status Table::ReadHeader() {
  for (NameSlot& slot : asked_) slot = NameSlot();
  auto bad = [&](const char* why) {
    return Status::Corrupt(std::string("tabela danificada (") + why + "): " + path_);
  };
  if (file_->size() < 33) return bad("cabecalho curto");
  char h[32];
  KAV_RETURN_IF_ERROR(file_->Read(0, 32, h));
  version_ = static_cast<uint8_t>(h[0]);
  if ((version_ & 0x07) != 0x03) return bad("versao desconhecida");
  count_ = rd32(h + 4);
  header_len_ = rd16(h + 8);
  rec_len_ = rd16(h + 10);
  if (header_len_ < 33 || header_len_ > file_->size()) return bad("tamanho do cabecalho");
  std::string desc(header_len_ - 32, '\0');
  KAV_RETURN_IF_ERROR(file_->Read(32, desc.size(), desc.data()));
  int offset = 1;
  for (size_t at = 0; at + 32 <= desc.size() && desc[at] != 0x0D; at += 32) {
    const char* d = desc.data() + at;
    FieldDef f;
    f.name.assign(d, strnlen(d, 11));
    f.name = latin1_upper(f.name);
    f.type = latin1_upper(d[11]);
    f.width = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    if (f.type == 'F') f.type = 'N';
    if (f.type == 'C') {
      f.width += f.decimals * 256;
      f.decimals = 0;
    }
    if (f.name.empty() || f.width < 1 || !std::strchr("CNDLM", f.type) || f.type == '\0')
      return bad("campo invalido");
    by_name_[f.name] = static_cast<int>(fields_.size());
    fields_.push_back({f, offset});
    offset += f.width;
  }
  if (fields_.empty()) return bad("sem campos");
  if (offset != rec_len_) return bad("tamanho do registro");
  uint64_t need = header_len_ + static_cast<uint64_t>(count_) * static_cast<uint64_t>(rec_len_);
  if (file_->size() < need) return bad("area de registros truncada");
  disk_count_ = count_;
  rec_.assign(static_cast<size_t>(rec_len_), ' ');
  return Status::Ok();
}

Status Table::WriteHeader() {
  std::string h = encode_header(version_, count_, rec_len_, fields_);
  // Only the 32-byte prefix changes; the descriptors stay as they are.
  KAV_RETURN_IF_ERROR(file_->Write(0, h.data(), 12));
  char eof = 0x1A;
  uint64_t end = header_len_ + static_cast<uint64_t>(count_) * static_cast<uint64_t>(rec_len_);
  KAV_RETURN_IF_ERROR(file_->Write(end, &eof, 1));
  changed_ = false;
  return Status::Ok();
}

Table::~Table() {
  Status ignored = Close();
  (void)ignored;
}

Status Table::Flush() {
  if (!file_) return Status::Ok();
  KAV_RETURN_IF_ERROR(Commit());
  KAV_RETURN_IF_ERROR(WriteWindow());
  KAV_RETURN_IF_ERROR(FlushAppends());
  if (changed_) KAV_RETURN_IF_ERROR(WriteHeader());
  if (memo_) KAV_RETURN_IF_ERROR(memo_->Flush());
  for (Index& ix : indexes_) KAV_RETURN_IF_ERROR(ix.ntx->Flush());
  return Status::Ok();
}

Status Table::Sync() {
  if (!file_) return Status::Ok();
  KAV_RETURN_IF_ERROR(Flush());
  KAV_RETURN_IF_ERROR(file_->Sync());
  if (memo_) KAV_RETURN_IF_ERROR(memo_->Sync());
  for (Index& ix : indexes_) KAV_RETURN_IF_ERROR(ix.ntx->Sync());
  return Status::Ok();
}

Status Table::Close() {
  if (!file_) return Status::Ok();
  Status st = Flush();
  indexes_.clear();
  memo_.reset();
  file_.reset();
  return st;
}

int Table::field_index(std::string_view name) const {
  // Field names have at most 10 characters; a longer name is no field.
  if (name.empty() || name.size() > sizeof(NameSlot::name)) return -1;
  const size_t n = name.size();
  const unsigned h = (static_cast<unsigned char>(name[0]) * 31u +
                      static_cast<unsigned char>(name[n / 2]) * 7u +
                      static_cast<unsigned char>(name[n - 1]) + static_cast<unsigned>(n) * 131u) %
                     (sizeof asked_ / sizeof asked_[0]);
  NameSlot& slot = asked_[h];
  if (slot.size == n && std::memcmp(slot.name, name.data(), n) == 0) return slot.index;
  slot.index = FindField(name);
  std::memcpy(slot.name, name.data(), n);
  slot.size = static_cast<uint8_t>(n);
  return slot.index;
}

int Table::FindField(std::string_view name) const {
  char upper[16] = {};
  for (size_t i = 0; i < name.size(); ++i) upper[i] = latin1_upper(name[i]);
  auto it = by_name_.find(std::string_view(upper, name.size()));
  return it == by_name_.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------
// Records

Status Table::ReadRecord(uint32_t recno, char* dst) {
  if (recno > disk_count_) {
    std::memcpy(dst, appends_.data() + static_cast<size_t>(recno - disk_count_ - 1) * rec_len_,
                static_cast<size_t>(rec_len_));
    return Status::Ok();
  }
  if (recno >= window_first_ && recno < window_first_ + window_count_) {
    std::memcpy(dst, window_.data() + static_cast<size_t>(recno - window_first_) * rec_len_,
                static_cast<size_t>(rec_len_));
    return Status::Ok();
  }
  const size_t len = static_cast<size_t>(rec_len_);
  const size_t slot = recno % kCachedRecords;
  if (!cached_.empty() && cached_[slot] == recno) {
    std::memcpy(dst, cache_.data() + slot * len, len);
    return Status::Ok();
  }
  uint64_t pos = header_len_ + static_cast<uint64_t>(recno - 1) * static_cast<uint64_t>(rec_len_);
  if (recno == last_loaded_ + 1 || recno + 1 == last_loaded_) {
    // Walking in record order: read a window of records around the walk.
    uint32_t per = std::max<uint32_t>(1, static_cast<uint32_t>(kWindowBytes / rec_len_));
    uint32_t first = recno == last_loaded_ + 1 ? recno : (recno > per ? recno - per + 1 : 1);
    uint32_t n = std::min(per, disk_count_ - first + 1);
    KAV_RETURN_IF_ERROR(WriteWindow());
    window_.resize(static_cast<size_t>(n) * rec_len_);
    uint64_t at = header_len_ + static_cast<uint64_t>(first - 1) * static_cast<uint64_t>(rec_len_);
    KAV_RETURN_IF_ERROR(file_->Read(at, window_.size(), window_.data()));
    window_first_ = first;
    window_count_ = n;
    std::memcpy(dst, window_.data() + static_cast<size_t>(recno - first) * rec_len_,
                static_cast<size_t>(rec_len_));
    return Status::Ok();
  }
  KAV_RETURN_IF_ERROR(file_->Read(pos, len, dst));
  CacheRecord(recno, dst, false);
  return Status::Ok();
}

void Table::CacheRecord(uint32_t recno, const char* record, bool only_if_held) {
  const size_t len = static_cast<size_t>(rec_len_);
  const size_t slot = recno % kCachedRecords;
  if (cached_.empty()) {
    if (only_if_held) return;
    cached_.assign(kCachedRecords, 0);
    cache_.resize(kCachedRecords * len);
  }
  if (only_if_held && cached_[slot] != recno) return;
  std::memcpy(cache_.data() + slot * len, record, len);
  cached_[slot] = recno;
}

void Table::LoadPhantom() {
  cur_ = count_ + 1;
  rec_.assign(static_cast<size_t>(rec_len_), ' ');
  eof_ = true;
  is_new_ = false;
  dirty_ = false;
}

Status Table::Load(uint32_t recno) {
  KAV_RETURN_IF_ERROR(Commit());
  if (recno < 1 || recno > count_) {
    LoadPhantom();
    return Status::Ok();
  }
  KAV_RETURN_IF_ERROR(ReadRecord(recno, rec_.data()));
  last_loaded_ = recno;
  cur_ = recno;
  eof_ = false;
  return Status::Ok();
}

Status Table::FlushAppends() {
  if (appends_.empty()) return Status::Ok();
  uint64_t at = header_len_ + static_cast<uint64_t>(disk_count_) * static_cast<uint64_t>(rec_len_);
  KAV_RETURN_IF_ERROR(file_->Write(at, appends_.data(), appends_.size()));
  disk_count_ = count_;
  appends_.clear();
  return WriteHeader();
}

// Before the first change of a loaded record its index keys are noted, so
// that the indexes can be moved when the record is written.
Status Table::MarkDirty() {
  if (eof_) return Status::Invalid("sem registro corrente (fim de arquivo): " + path_);
  if (!dirty_) {
    KAV_RETURN_IF_ERROR(NotInBulk("alteracao de registro"));
    for (Index& ix : indexes_) ix.old_key = ix.key.Eval(rec_.data());
    dirty_ = true;
  }
  return Status::Ok();
}

Status Table::Commit() {
  if (!dirty_) return Status::Ok();
  dirty_ = false;
  if (bulk_ && is_new_) KAV_RETURN_IF_ERROR(bulk_->Add(rec_.data(), cur_));
  for (Index& ix : indexes_) {
    std::string key = ix.key.Eval(rec_.data());
    if (is_new_) {
      ix.ntx->InsertLater(key, cur_);
    } else if (key != ix.old_key) {
      KAV_RETURN_IF_ERROR(ix.ntx->Remove(ix.old_key, cur_));
      KAV_RETURN_IF_ERROR(ix.ntx->Insert(key, cur_));
    }
  }
  changed_ = true;
  if (cur_ > disk_count_) {
    std::memcpy(appends_.data() + static_cast<size_t>(cur_ - disk_count_ - 1) * rec_len_, rec_.data(),
                static_cast<size_t>(rec_len_));
    is_new_ = false;
    if (appends_.size() >= kAppendBytes) return FlushAppends();
    return Status::Ok();
  }
  is_new_ = false;
  CacheRecord(cur_, rec_.data(), true);
  if (cur_ >= window_first_ && cur_ < window_first_ + window_count_) {
    // Written with the window, when the walk leaves it.
    std::memcpy(window_.data() + static_cast<size_t>(cur_ - window_first_) * rec_len_, rec_.data(),
                static_cast<size_t>(rec_len_));
    window_dirty_ = true;
    return Status::Ok();
  }
  uint64_t pos = header_len_ + static_cast<uint64_t>(cur_ - 1) * static_cast<uint64_t>(rec_len_);
  return file_->Write(pos, rec_.data(), static_cast<size_t>(rec_len_));
}

Status Table::WriteWindow() {
  if (!window_dirty_) return Status::Ok();
  uint64_t at = header_len_ + static_cast<uint64_t>(window_first_ - 1) * static_cast<uint64_t>(rec_len_);
  KAV_RETURN_IF_ERROR(file_->Write(at, window_.data(), window_.size()));
  window_dirty_ = false;
  return Status::Ok();
}

std::string_view Table::raw(int field) const {
  const Field& f = fields_[static_cast<size_t>(field)];
  return std::string_view(rec_).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.def.width));
}

Status Table::memo(int field, std::string* text) const {
  text->clear();
  if (!memo_) return Status::Invalid("tabela sem memorando: " + path_);
  int64_t block = val_int(raw(field));
  if (block <= 0) return Status::Ok();
  return memo_->Read(static_cast<uint32_t>(block), text);
}

Status Table::put_raw(int field, std::string_view bytes) {
  KAV_RETURN_IF_ERROR(MarkDirty());
  const Field& f = fields_[static_cast<size_t>(field)];
  size_t w = static_cast<size_t>(f.def.width);
  size_t n = std::min(w, bytes.size());
  std::memcpy(&rec_[static_cast<size_t>(f.offset)], bytes.data(), n);
  std::memset(&rec_[static_cast<size_t>(f.offset) + n], ' ', w - n);
  return Status::Ok();
}

Status Table::put(int field, std::string_view value) {
  const Field& f = fields_[static_cast<size_t>(field)];
  auto invalid = [&]() {
    return Status::Invalid("valor invalido para " + f.def.name + ": " + std::string(value));
  };
  switch (f.def.type) {
    case 'N': {
      if (is_blank(value)) return put_raw(field, "");
      int64_t v = 0;
      if (!parse_number(value, f.def.decimals, &v).ok()) return invalid();
      std::string text;
      if (!format_number(v, f.def.decimals, f.def.width, f.def.decimals, &text).ok()) {
        return Status::Invalid("valor nao cabe em " + f.def.name + ": " + std::string(value));
      }
      return put_raw(field, text);
    }
    case 'D': {
      bool blank = is_blank(value);
      if (!blank && !Date::parse(value)) return invalid();
      return put_raw(field, blank ? "" : value);
    }
    case 'L': {
      char c = value.empty() ? ' ' : latin1_upper(value[0]);
      if (c == 'Y' || c == 'S') c = 'T';
      if (c != 'T' && c != 'F' && c != ' ' && c != '?') return invalid();
      return put_raw(field, std::string(1, c == ' ' ? '?' : c));
    }
    case 'M': {
      KAV_RETURN_IF_ERROR(MarkDirty());
      uint32_t block = 0;
      KAV_RETURN_IF_ERROR(memo_->Write(value, &block));
      if (block == 0) return put_raw(field, "");
      std::string text = std::to_string(block);
      return put_raw(field, std::string(10 - text.size(), ' ') + text);
    }
    default:
      return put_raw(field, value);
  }
}

Status Table::Append() {
  KAV_RETURN_IF_ERROR(Commit());
  if (count_ == 0xFFFFFFFEu) return Status::IoError("tabela cheia: " + path_);
  ++count_;
  appends_.append(static_cast<size_t>(rec_len_), ' ');
  cur_ = count_;
  rec_.assign(static_cast<size_t>(rec_len_), ' ');
  eof_ = false;
  bof_ = false;
  is_new_ = true;
  dirty_ = true;
  changed_ = true;
  return Status::Ok();
}

Status Table::AppendRecords(std::string_view records) {
  const size_t len = static_cast<size_t>(rec_len_);
  if (records.empty() || records.size() % len != 0)
    return Status::Invalid("registros de tamanho errado: " + path_);
  KAV_RETURN_IF_ERROR(Commit());
  const uint64_t n = records.size() / len;
  if (count_ + n > 0xFFFFFFFEu) return Status::IoError("tabela cheia: " + path_);
  const uint32_t first = count_ + 1;
  if (appends_.size() + records.size() <= kAppendBytes) {
    appends_.append(records);
    count_ += static_cast<uint32_t>(n);
  } else {  // a large batch goes straight to the file
    KAV_RETURN_IF_ERROR(FlushAppends());
    uint64_t at = header_len_ + static_cast<uint64_t>(count_) * len;
    KAV_RETURN_IF_ERROR(file_->Write(at, records.data(), records.size()));
    count_ += static_cast<uint32_t>(n);
    disk_count_ = count_;
  }
  rec_.assign(records.substr(records.size() - len));
  cur_ = count_;
  eof_ = bof_ = found_ = false;
  is_new_ = dirty_ = false;
  changed_ = true;
  // The keys, once the records are in the table.
  for (uint64_t i = 0; bulk_ && i < n; ++i)
    KAV_RETURN_IF_ERROR(bulk_->Add(records.data() + i * len, first + static_cast<uint32_t>(i)));
  if (indexes_.empty()) return Status::Ok();
  size_t longest = 0;
  for (const Index& ix : indexes_) longest = std::max(longest, static_cast<size_t>(ix.key.length()));
  std::vector<char> key(longest);
  for (uint64_t i = 0; i < n; ++i) {
    for (Index& ix : indexes_) {
      ix.key.Eval(records.data() + i * len, key.data());
      ix.ntx->InsertLater(std::string_view(key.data(), static_cast<size_t>(ix.key.length())),
                          first + static_cast<uint32_t>(i));
    }
  }
  return Status::Ok();
}

Status Table::Delete() {
  KAV_RETURN_IF_ERROR(MarkDirty());
  rec_[0] = '*';
  return Status::Ok();
}

Status Table::Recall() {
  KAV_RETURN_IF_ERROR(MarkDirty());
  rec_[0] = ' ';
  return Status::Ok();
}

// ---------------------------------------------------------------------------
// Navigation

bool Table::Visible() const {
  if (eof_) return true;
  if (!show_deleted_ && deleted()) return false;
  return !filter_ || filter_(*this);
}

Status Table::NaturalStep(bool forward, bool* moved) {
  uint32_t next = forward ? cur_ + 1 : cur_ - 1;
  *moved = forward ? next <= count_ : cur_ > 1;
  if (!*moved) return Status::Ok();
  return Load(next);
}

// Whether the entry under the index's cursor has the key of the current record.
bool Table::KeyMatchesCursor(Index& ix) {
  ix.key.Eval(rec_.data(), ix.key_buf.data());
  return ix.ntx->key() == ix.key_buf;
}

// Loads the record of the entry under the index's cursor. An entry whose
// record is not in the table, or whose key is not that of its record, is a
// damaged index: walking on would go astray.
Status Table::LoadIndexed(Index& ix) {
  const uint32_t recno = ix.ntx->recno();
  if (recno < 1 || recno > count_)
    return Status::Corrupt("indice danificado (registro " + std::to_string(recno) + " fora da tabela): " +
                           ix.ntx->path());
  KAV_RETURN_IF_ERROR(Load(recno));
  if (!KeyMatchesCursor(ix))
    return Status::Corrupt("indice danificado (chave difere do registro " + std::to_string(recno) + "): " +
                           ix.ntx->path());
  return Status::Ok();
}

// Puts the cursor of the index on the current record.
Status Table::PlaceIndexCursor(Index& ix) {
  const bool on_it = KeyMatchesCursor(ix) && ix.ntx->valid() && ix.ntx->recno() == cur_;
  if (on_it) return Status::Ok();
  return ix.ntx->SeekEntry(ix.key_buf, cur_);
}

Status Table::IndexStep(bool forward, bool* moved) {
  Index& ix = current_index();
  KAV_RETURN_IF_ERROR(PlaceIndexCursor(ix));
  if (forward) KAV_RETURN_IF_ERROR(ix.ntx->Next());
  else KAV_RETURN_IF_ERROR(ix.ntx->Prev());
  *moved = ix.ntx->valid();
  if (!*moved) return Status::Ok();
  return LoadIndexed(ix);
}

Status Table::SkipInvisible(bool forward) {
  for (;;) {
    if (Visible()) return Status::Ok();
    bool moved = false;
    KAV_RETURN_IF_ERROR(order_ ? IndexStep(forward, &moved) : NaturalStep(forward, &moved));
    if (!moved) {
      if (forward) LoadPhantom();
      else return GoTop();  // nothing visible before: the first visible one
      return Status::Ok();
    }
  }
}

Status Table::GoTo(uint32_t recno) {
  KAV_RETURN_IF_ERROR(Load(recno));
  bof_ = false;
  found_ = false;
  return Status::Ok();
}

Status Table::GoTop() { return GoEnd(true); }

Status Table::GoBottom() { return GoEnd(false); }

// The first (top) or last visible record of the current order.
Status Table::GoEnd(bool top) {
  KAV_RETURN_IF_ERROR(Commit());
  bof_ = false;
  found_ = false;
  if (order_ == 0) {
    KAV_RETURN_IF_ERROR(Load(top ? 1 : count_));
  } else {
    Index& ix = current_index();
    KAV_RETURN_IF_ERROR(top ? ix.ntx->First() : ix.ntx->Last());
    if (ix.ntx->valid()) KAV_RETURN_IF_ERROR(LoadIndexed(ix));
    else LoadPhantom();
  }
  bool moved = false;
  while (!eof_ && !Visible()) {
    KAV_RETURN_IF_ERROR(order_ ? IndexStep(top, &moved) : NaturalStep(top, &moved));
    if (!moved) LoadPhantom();
  }
  if (eof_) bof_ = true;
  return Status::Ok();
}

Status Table::Skip(int64_t n) {
  KAV_RETURN_IF_ERROR(Commit());
  bof_ = false;
  found_ = false;
  bool forward = n >= 0;
  if (n == 0) return Load(cur_);
  int64_t steps = forward ? n : -n;
  for (int64_t i = 0; i < steps; ++i) {
    if (eof_ && forward) return Status::Ok();
    if (eof_) {  // back from the phantom: the last visible record
      KAV_RETURN_IF_ERROR(GoBottom());
      if (eof_) return Status::Ok();
      continue;
    }
    uint32_t here = cur_;
    for (;;) {
      bool moved = false;
      KAV_RETURN_IF_ERROR(order_ ? IndexStep(forward, &moved) : NaturalStep(forward, &moved));
      if (!moved) {
        if (forward) {
          LoadPhantom();
          return Status::Ok();
        }
        KAV_RETURN_IF_ERROR(Load(here));  // before the first: stay, begin-of-file
        bof_ = true;
        return Status::Ok();
      }
      if (Visible()) break;
    }
  }
  return Status::Ok();
}

// ---------------------------------------------------------------------------
// Indexes

Status Table::AttachIndex(const std::string& ntx_path) {
  KAV_RETURN_IF_ERROR(NotInBulk("abertura de indice"));
  KAV_RETURN_IF_ERROR(Commit());
  std::unique_ptr<NtxIndex> ntx;
  KAV_RETURN_IF_ERROR(NtxIndex::Open(ntx_path, &ntx));
  KeyExpr key;
  Status st = KeyExpr::Parse(ntx->header().expression, fields_, &key);
  if (!st.ok()) return Status::Corrupt("chave do indice nao serve a tabela: " + ntx_path + " (" + st.message() + ")");
  if (key.length() != ntx->key_size())
    return Status::Corrupt("tamanho da chave do indice difere da tabela: " + ntx_path);
  std::string key_buf(static_cast<size_t>(key.length()), ' ');
  indexes_.push_back({std::move(ntx), std::move(key), "", std::move(key_buf)});
  return Status::Ok();
}

Status Table::CloseIndexes() {
  KAV_RETURN_IF_ERROR(Commit());
  Status st;
  for (Index& ix : indexes_) {
    Status s = ix.ntx->Flush();
    if (st.ok()) st = s;
  }
  indexes_.clear();
  order_ = 0;
  return st;
}

Status Table::SetOrder(int order) {
  if (order < 0 || order > index_count())
    return Status::Invalid("ordem inexistente " + std::to_string(order) + ": " + path_);
  KAV_RETURN_IF_ERROR(Commit());
  order_ = order;
  return Status::Ok();
}

std::string Table::current_key() const {
  if (order_ == 0) return "";
  return indexes_[static_cast<size_t>(order_ - 1)].key.Eval(rec_.data());
}

Status Table::Seek(std::string_view key, bool soft) {
  if (order_ == 0) return Status::Invalid("busca sem indice: " + path_);
  KAV_RETURN_IF_ERROR(Commit());
  Index& ix = current_index();
  if (key.size() > static_cast<size_t>(ix.ntx->key_size())) key = key.substr(0, ix.ntx->key_size());
  bool exact = false;
  KAV_RETURN_IF_ERROR(ix.ntx->Seek(key, &exact));
  bof_ = false;
  if (!ix.ntx->valid()) {
    LoadPhantom();
    found_ = false;
    return Status::Ok();
  }
  KAV_RETURN_IF_ERROR(LoadIndexed(ix));
  KAV_RETURN_IF_ERROR(SkipInvisible(true));
  // Loading the record from the index left its key in key_buf.
  found_ = !eof_ && std::string_view(ix.key_buf).compare(0, key.size(), key) == 0;
  if (!found_ && !soft) LoadPhantom();
  return Status::Ok();
}

Status Table::ScanRecords(const std::function<Status(uint32_t, const char*)>& fn,
                          const Progress& progress, uint32_t upto) {
  KAV_RETURN_IF_ERROR(Commit());
  KAV_RETURN_IF_ERROR(WriteWindow());
  KAV_RETURN_IF_ERROR(FlushAppends());
  const uint32_t last = std::min(count_, upto);
  // Read a megabyte at a time, or the records there are.
  const uint32_t per = std::min(last, std::max<uint32_t>(1, static_cast<uint32_t>((1u << 20) / rec_len_)));
  std::vector<char> buf(static_cast<size_t>(per) * rec_len_);
  // Progress is told at the first record of each whole percent.
  const auto percent_begins = [&](uint64_t percent) { return (percent * count_ + 99) / 100; };
  uint64_t told = percent_begins(1);
  for (uint32_t first = 1; first <= last; first += per) {
    uint32_t n = std::min(per, last - first + 1);
    uint64_t at = header_len_ + static_cast<uint64_t>(first - 1) * static_cast<uint64_t>(rec_len_);
    KAV_RETURN_IF_ERROR(file_->Read(at, static_cast<size_t>(n) * rec_len_, buf.data()));
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t recno = first + i;
      KAV_RETURN_IF_ERROR(fn(recno, buf.data() + static_cast<size_t>(i) * rec_len_));
      if (progress && recno >= told) {
        progress(recno, count_);
        told = percent_begins(uint64_t{recno} * 100 / count_ + 1);
      }
    }
  }
  if (progress) progress(count_, count_);
  return Status::Ok();
}

Status Table::CreateIndex(const std::string& ntx_path, std::string_view key_expr, bool unique,
                          const Progress& progress) {
  return CreateIndexes({{ntx_path, std::string(key_expr), unique}}, progress);
}

Status Table::CreateIndexes(const std::vector<NewIndex>& list, const Progress& progress) {
  KAV_RETURN_IF_ERROR(NotInBulk("indexacao"));
  IndexBuild build(*this);
  KAV_RETURN_IF_ERROR(StartIndexBuild(build, list, progress));
  // An attached index of the same file is closed while its file is replaced.
  std::vector<std::pair<Index*, std::string>> attached;
  for (Index& ix : indexes_) {
    for (size_t i = 0; i < build.size(); ++i)
      if (ix.ntx->path() == build.path(i)) attached.push_back({&ix, build.path(i)});
  }
  for (const auto& [ix, path] : attached) KAV_RETURN_IF_ERROR(ix->ntx->Flush());
  for (const auto& [ix, path] : attached) ix->ntx.reset();
  Status st = build.WriteAll();
  for (const auto& [ix, path] : attached) {
    Status reopen = NtxIndex::Open(path, &ix->ntx);
    if (st.ok()) st = reopen;
  }
  return st;
}

Status Table::BeginBulkAppend(const std::vector<NewIndex>& list, const Progress& progress) {
  KAV_RETURN_IF_ERROR(NotInBulk("carga"));
  if (!indexes_.empty()) return Status::Invalid("carga em massa com indices abertos: " + path_);
  auto build = std::make_unique<IndexBuild>(*this);
  KAV_RETURN_IF_ERROR(StartIndexBuild(*build, list, progress));
  bulk_ = std::move(build);
  return Status::Ok();
}

Status Table::EndBulkAppend() {
  if (!bulk_) return Status::Invalid("carga em massa nao iniciada: " + path_);
  Status st = Commit();
  std::unique_ptr<IndexBuild> build = std::move(bulk_);
  if (st.ok()) st = build->WriteAll();
  return st;
}

// ---------------------------------------------------------------------------
// Pack and zap: the new table and its indexes are written into a folder
// beside the old ones and take their places all together.

Status Table::ReopenAfterReplace() {
  file_.reset();
  std::unique_ptr<File> f;
  KAV_RETURN_IF_ERROR(File::Open(path_, &f));
  file_ = std::move(f);
  window_count_ = 0;
  ForgetCachedRecords();
  last_loaded_ = 0;
  disk_count_ = count_;
  changed_ = false;
  for (Index& ix : indexes_) {
    const std::string ntx = ix.ntx->path();
    ix.ntx.reset();
    KAV_RETURN_IF_ERROR(NtxIndex::Open(ntx, &ix.ntx));
  }
  LoadPhantom();
  return Status::Ok();
}

Status Table::ReplaceBody(uint32_t keep_count, const std::vector<NewIndex>& indexes,
                          const std::function<Status(ReplacingFile&)>& body,
                          const Progress& progress) {
  KAV_RETURN_IF_ERROR(Commit());
  KAV_RETURN_IF_ERROR(WriteWindow());
  KAV_RETURN_IF_ERROR(FlushAppends());
  FileSetReplacement set(folder_of(path_), replacement_set(path_));
  KAV_RETURN_IF_ERROR(set.Begin());
  const std::string fresh = set.folder() + "/" + base_name(path_);
  {
    ReplacingFile out(fresh);
    KAV_RETURN_IF_ERROR(out.Open());
    std::string header(header_len_, '\0');
    KAV_RETURN_IF_ERROR(file_->Read(0, header_len_, header.data()));
    wr32(&header[4], keep_count);
    KAV_RETURN_IF_ERROR(out.Append(header));
    KAV_RETURN_IF_ERROR(body(out));
    KAV_RETURN_IF_ERROR(out.Append("\x1A"));
    KAV_RETURN_IF_ERROR(out.Commit());
  }
  if (!indexes.empty()) {
    // The new indexes are made from the new table's records alone: its memos
    // stay in the memo file in use.
    std::unique_ptr<Table> t;
    KAV_RETURN_IF_ERROR(OpenTable(fresh, false, &t));
    std::vector<NewIndex> list = indexes;
    for (NewIndex& ix : list) {
      if (folder_of(ix.path) != folder_of(path_))
        return Status::Invalid("indice fora da pasta da tabela: " + ix.path);
      ix.path = set.folder() + "/" + base_name(ix.path);
    }
    KAV_RETURN_IF_ERROR(t->CreateIndexes(list, progress));
    KAV_RETURN_IF_ERROR(t->Close());
  }
  for (Index& ix : indexes_) KAV_RETURN_IF_ERROR(ix.ntx->Flush());
  KAV_RETURN_IF_ERROR(set.Commit());
  count_ = keep_count;
  return ReopenAfterReplace();
}

std::vector<Table::NewIndex> Table::attached_indexes() const {
  std::vector<NewIndex> list;
  for (const Index& ix : indexes_) list.push_back({ix.ntx->path(), ix.key.text(), ix.ntx->unique()});
  return list;
}

Status Table::Pack(const Progress& progress) { return Pack(attached_indexes(), progress); }

Status Table::Pack(const std::vector<NewIndex>& indexes, const Progress& progress) {
  KAV_RETURN_IF_ERROR(NotInBulk("compactacao"));
  KAV_RETURN_IF_ERROR(Commit());
  KAV_RETURN_IF_ERROR(FlushAppends());
  uint32_t keep = 0;
  KAV_RETURN_IF_ERROR(ScanRecords(
      [&](uint32_t, const char* rec) {
        if (rec[0] != '*') ++keep;
        return Status::Ok();
      },
      nullptr));
  if (keep == count_) {  // nothing to remove: the file stays as it is
    KAV_RETURN_IF_ERROR(CreateIndexes(indexes, progress));
    return GoTop();
  }
  KAV_RETURN_IF_ERROR(ReplaceBody(
      keep, indexes,
      [&](ReplacingFile& out) {
        return ScanRecords(
            [&](uint32_t, const char* rec) {
              if (rec[0] == '*') return Status::Ok();
              return out.Append(std::string_view(rec, static_cast<size_t>(rec_len_)));
            },
            progress);
      },
      progress));
  return GoTop();
}

Status Table::Zap() {
  KAV_RETURN_IF_ERROR(NotInBulk("compactacao"));
  KAV_RETURN_IF_ERROR(
      ReplaceBody(0, attached_indexes(), [](ReplacingFile&) { return Status::Ok(); }, nullptr));
  return GoTop();
}

Status Table::Truncate(uint32_t count, const Progress& progress) {
  KAV_RETURN_IF_ERROR(NotInBulk("corte"));
  if (count > count_)
    return Status::Invalid("corte alem do fim (" + std::to_string(count) + " de " +
                           std::to_string(count_) + " registros): " + path_);
  // A current record that goes is dropped; a kept one is written.
  if (cur_ > count) {
    dirty_ = is_new_ = false;
  } else {
    KAV_RETURN_IF_ERROR(Commit());
  }
  for (Index& ix : indexes_) ix.ntx->Abandon();
  KAV_RETURN_IF_ERROR(WriteWindow());
  window_count_ = 0;
  ForgetCachedRecords();
  last_loaded_ = 0;
  if (count > disk_count_) {  // appended records kept but not yet written
    appends_.resize(static_cast<size_t>(count - disk_count_) * rec_len_);
    count_ = count;
    KAV_RETURN_IF_ERROR(FlushAppends());
  } else {
    appends_.clear();
    count_ = disk_count_ = count;
    KAV_RETURN_IF_ERROR(WriteHeader());
  }
  const uint64_t end = header_len_ + static_cast<uint64_t>(count_) * static_cast<uint64_t>(rec_len_);
  KAV_RETURN_IF_ERROR(file_->Truncate(end + 1));  // the end mark stays
  KAV_RETURN_IF_ERROR(file_->Sync());
  KAV_RETURN_IF_ERROR(CreateIndexes(attached_indexes(), progress));
  return GoTop();
}

}  // namespace kav::xbase
