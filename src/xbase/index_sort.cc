#include "xbase/index_sort.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "base/replacing_file.h"
#include "xbase/little_endian.h"
#include "xbase/ntx.h"

namespace kav::xbase {

namespace {

// Beyond this many ordered stretches the buffer is sorted, not merged.
constexpr size_t kMaxStretches = 32;
constexpr size_t kReleaseStep = 1u << 20;  // memory a last walk gives back at a time
constexpr size_t kRunPiece = 1u << 20;     // bytes of a run written at a time
constexpr size_t kStretchesPerBuffer = 16;  // stretches put in order as they come
// What sorting takes at most besides each entry: its place in a sort and
// in the walk order.
constexpr size_t kSortBytes = 20;

// The first 8 bytes of a key as a number that orders as the bytes do.
uint64_t prefix8(const char* k, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) v = (v << 8) | (i < n ? static_cast<unsigned char>(k[i]) : 0);
  return v;
}

Status run_error(const char* what, const std::string& path) {
  return Status::IoError(std::string("erro ao ") + what + " ordenacao temporaria: " + path);
}

}  // namespace

size_t entries_within(size_t memory, size_t entry_size) {
  return memory / (entry_size + kSortBytes) * entry_size;
}

// One ordered input of a walk: a run on disk or the buffer in memory.
class EntrySorter::Source {
 public:
  virtual ~Source() = default;
  // Moves to the next entry; false at the end.
  virtual Status Advance(bool* more) = 0;
  virtual const char* entry() const = 0;
};

class EntrySorter::RunSource : public Source {
 public:
  RunSource(const std::string& path, size_t entry) : path_(path), entry_(entry), buf_(entry * 4096) {
    if (!file_system().Open(path, OpenMode::kRead, false, &f_).ok()) f_.reset();
  }
  Status Advance(bool* more) override {
    pos_ += started_ ? entry_ : 0;
    started_ = true;
    if (pos_ + entry_ > len_) {
      if (!f_) return run_error("ler", path_);
      if (!f_->ReadAt(offset_, buf_.size(), buf_.data(), &len_).ok()) return run_error("ler", path_);
      offset_ += len_;
      pos_ = 0;
      if (len_ % entry_) return run_error("ler (truncada)", path_);
    }
    *more = len_ > 0;
    return Status::Ok();
  }
  const char* entry() const override { return buf_.data() + pos_; }

 private:
  std::string path_;
  std::unique_ptr<OpenFile> f_;
  size_t entry_;
  std::vector<char> buf_;
  uint64_t offset_ = 0;
  size_t pos_ = 0, len_ = 0;
  bool started_ = false;
};

class EntrySorter::MemorySource : public Source {
 public:
  explicit MemorySource(const EntrySorter& s) : s_(s) {}
  Status Advance(bool* more) override {
    ++next_;
    *more = next_ <= s_.held_;
    return Status::Ok();
  }
  const char* entry() const override {
    const size_t i = next_ - 1;
    return s_.at(s_.order_.empty() ? i : s_.order_[i]);
  }

 private:
  const EntrySorter& s_;
  size_t next_ = 0;
};

EntrySorter::EntrySorter(size_t entry_size, size_t key_size, std::string scratch, size_t budget,
                         bool sort_stretches)
    : entry_(entry_size),
      key_(key_size),
      scratch_(std::move(scratch)),
      budget_(std::max(budget, entry_size * 16)),
      capacity_(budget_ / entry_size),
      stretch_(sort_stretches ? capacity_ / kStretchesPerBuffer : 0) {}

EntrySorter::~EntrySorter() {
  sources_.clear();
  if (base_ != nullptr) ::munmap(base_, reserved_);
  for (const std::string& r : runs_) (void)file_system().RemoveFile(r);
}

// The memory of the budget is only reserved: pages are taken as entries
// come.
Status EntrySorter::Reserve() {
  reserved_ = capacity_ * entry_;
  void* p = ::mmap(nullptr, reserved_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
  if (p == MAP_FAILED) return Status::IoError("memoria insuficiente para ordenar: " + scratch_);
  base_ = static_cast<char*>(p);
  return Status::Ok();
}

Status EntrySorter::Add(const char* entry) {
  if (sorted_) return Status::Invalid("ordenacao ja encerrada: " + scratch_);
  if (base_ == nullptr) KAV_RETURN_IF_ERROR(Reserve());
  const size_t n = held_;
  const bool below = n > 0 && std::memcmp(entry, at(n - 1), key_) < 0;
  if (starts_.size() <= kMaxStretches && (n == 0 || below)) starts_.push_back(static_cast<uint32_t>(n));
  if (below && n > stretch_begin_) stretch_ordered_ = false;
  std::memcpy(at(n), entry, entry_);
  ++held_;
  ++count_;
  if (stretch_ > 0 && held_ - stretch_begin_ == stretch_) SortStretch();
  if (held_ >= capacity_) return SpillRun();
  return Status::Ok();
}

// Puts the entries added since the last stretch in order where they lie;
// then the stretch begins an ordered one only if it begins below the entry
// before it.
void EntrySorter::SortStretch() {
  const size_t begin = stretch_begin_, n = held_ - begin;
  stretch_begin_ = held_;
  if (stretch_ordered_) return;
  stretch_ordered_ = true;
  std::vector<Slot>& s = stretch_slots_;
  SortRange(begin, n, &s);
  // Each place takes the entry its slot names, one cycle of moves at a
  // time with the entry of its first place held aside; a place filled
  // names itself.
  std::vector<char> aside(entry_);
  for (size_t i = 0; i < n; ++i) {
    size_t to = begin + i;
    if (s[i].idx == to) continue;
    std::memcpy(aside.data(), at(to), entry_);
    for (size_t from = s[i].idx; from != begin + i; from = s[to - begin].idx) {
      std::memcpy(at(to), at(from), entry_);
      s[to - begin].idx = static_cast<uint32_t>(to);
      to = from;
    }
    std::memcpy(at(to), aside.data(), entry_);
    s[to - begin].idx = static_cast<uint32_t>(to);
  }
  while (!starts_.empty() && starts_.back() >= begin) starts_.pop_back();
  if (begin == 0 || std::memcmp(at(begin), at(begin - 1), key_) < 0)
    starts_.push_back(static_cast<uint32_t>(begin));
}

// Puts in order_ the walk order of the buffer: none when it came in order,
// a merge of its ordered stretches when they are few, else a sort.
void EntrySorter::SortBuffer() {
  if (stretch_ > 0 && held_ > stretch_begin_) SortStretch();
  if (sorted_) std::vector<Slot>().swap(stretch_slots_);  // the adding has ended
  const size_t n = held_;
  order_.clear();
  if (starts_.size() <= 1) return;
  order_.reserve(n);
  if (starts_.size() <= kMaxStretches) {
    struct Stretch {
      uint32_t next, end;
    };
    std::vector<Stretch> s;
    for (size_t i = 0; i < starts_.size(); ++i)
      s.push_back({starts_[i], i + 1 < starts_.size() ? starts_[i + 1] : static_cast<uint32_t>(n)});
    // Equal keys: the earlier stretch first, so arrival order holds.
    auto later = [&](int a, int b) {
      const int c = std::memcmp(at(s[a].next), at(s[b].next), key_);
      return c != 0 ? c > 0 : a > b;
    };
    std::vector<int> heap(s.size());
    for (size_t i = 0; i < s.size(); ++i) heap[i] = static_cast<int>(i);
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), later);
      Stretch& top = s[heap.back()];
      order_.push_back(top.next++);
      if (top.next < top.end) std::push_heap(heap.begin(), heap.end(), later);
      else heap.pop_back();
    }
    return;
  }
  std::vector<Slot> slots;
  SortRange(0, n, &slots);
  for (const Slot& sl : slots) order_.push_back(sl.idx);
}

// Puts in *slots the places of the `n` entries from `begin` in their order.
void EntrySorter::SortRange(size_t begin, size_t n, std::vector<Slot>* slots) const {
  // The bytes that every key shares at its start tell none apart: the
  // comparison begins after them.
  size_t skip = key_;
  const char* first = at(begin);
  for (size_t i = 1; i < n && skip > 0; ++i) {
    const char* k = at(begin + i);
    size_t j = 0;
    while (j < skip && k[j] == first[j]) ++j;
    skip = j;
  }
  slots->resize(n);
  for (size_t i = 0; i < n; ++i) (*slots)[i].idx = static_cast<uint32_t>(begin + i);
  SortSlots(slots->data(), n, skip);
}

// Sorts `n` slots whose keys agree before `offset` by the 12 bytes from
// there, held in the slots as two numbers; the slots that agree on those
// too are sorted again by the next 12 bytes, and so on. Equal keys keep
// their arrival order.
void EntrySorter::SortSlots(Slot* s, size_t n, size_t offset) const {
  const size_t rest = key_ - offset;
  for (size_t i = 0; i < n; ++i) {
    const char* k = at(s[i].idx) + offset;
    s[i].high = prefix8(k, rest);
    s[i].low = rest > 8 ? static_cast<uint32_t>(prefix8(k + 8, std::min<size_t>(rest - 8, 4)) >> 32) : 0;
  }
  std::sort(s, s + n, [](const Slot& a, const Slot& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return a.idx < b.idx;
  });
  if (rest <= 12) return;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && s[j].high == s[i].high && s[j].low == s[i].low) ++j;
    if (j - i > 1) SortSlots(s + i, j - i, offset + 12);
    i = j;
  }
}

Status EntrySorter::SpillRun() {
  SortBuffer();
  std::string path;
  std::unique_ptr<OpenFile> f;
  if (!create_temporary(scratch_ + ".run" + std::to_string(runs_.size()), &path, &f).ok())
    return run_error("criar", path);
  runs_.push_back(path);
  Status st;
  if (order_.empty()) {
    st = f->WriteAt(0, base_, held_ * entry_);
  } else {
    // Entries in their order, gathered a piece at a time.
    std::string piece;
    uint64_t offset = 0;
    for (size_t i = 0; st.ok() && i < order_.size(); ++i) {
      piece.append(at(order_[i]), entry_);
      if (piece.size() >= kRunPiece || i + 1 == order_.size()) {
        st = f->WriteAt(offset, piece.data(), piece.size());
        offset += piece.size();
        piece.clear();
      }
    }
  }
  if (!st.ok()) return run_error("gravar", path);
  held_ = 0;  // the memory is kept for the next run
  stretch_begin_ = 0;
  starts_.clear();
  order_.clear();
  order_.shrink_to_fit();
  return Status::Ok();
}

Status EntrySorter::Rewind(bool last) {
  if (released_) return Status::Invalid("ordenacao ja percorrida: " + scratch_);
  if (!sorted_) {
    sorted_ = true;
    SortBuffer();
  }
  sources_.clear();
  heap_.clear();
  walked_ = 0;
  release_ = last && order_.empty();
  released_ = last;
  if (runs_.empty()) return Status::Ok();  // the held entries alone
  for (const std::string& r : runs_) sources_.push_back(std::make_unique<RunSource>(r, entry_));
  if (held_ > 0) sources_.push_back(std::make_unique<MemorySource>(*this));
  for (size_t i = 0; i < sources_.size(); ++i) {
    bool more = false;
    KAV_RETURN_IF_ERROR(sources_[i]->Advance(&more));
    if (more) heap_.push_back(static_cast<int>(i));
  }
  std::make_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return Later(a, b); });
  current_ = -1;
  return Status::Ok();
}

// Heap order of the walk: the smaller key first; equal keys from the
// earlier source (runs in the order written, the buffer last).
bool EntrySorter::Later(int a, int b) const {
  const int c = std::memcmp(sources_[a]->entry(), sources_[b]->entry(), key_);
  return c != 0 ? c > 0 : a > b;
}

Status EntrySorter::Next(const char** entry, bool* more) {
  if (runs_.empty()) {
    *more = walked_ < held_;
    if (!*more) return Status::Ok();
    if (release_ && walked_ * entry_ >= released_bytes_ + kReleaseStep) {
      // Whole pages behind the entry given last go back to the system.
      const size_t upto = (walked_ - 1) * entry_ / kReleaseStep * kReleaseStep;
      ::madvise(base_ + released_bytes_, upto - released_bytes_, MADV_DONTNEED);
      released_bytes_ = upto;
    }
    if (!order_.empty()) {
      // Entries taken in sorted order lie anywhere: the one needed a few
      // steps on is asked for now.
      constexpr size_t kAhead = 16;
      if (walked_ + kAhead < held_) __builtin_prefetch(at(order_[walked_ + kAhead]));
      *entry = at(order_[walked_]);
    } else {
      *entry = at(walked_);
    }
    ++walked_;
    return Status::Ok();
  }
  auto later = [this](int a, int b) { return Later(a, b); };
  if (current_ >= 0) {  // the source of the entry given last moves on now
    bool has = false;
    KAV_RETURN_IF_ERROR(sources_[current_]->Advance(&has));
    if (has) {
      heap_.push_back(current_);
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
    current_ = -1;
  }
  *more = !heap_.empty();
  if (!*more) return Status::Ok();
  std::pop_heap(heap_.begin(), heap_.end(), later);
  current_ = heap_.back();
  heap_.pop_back();
  *entry = sources_[current_]->entry();
  return Status::Ok();
}

// ---------------------------------------------------------------------------

IndexSorter::IndexSorter(int key_size, bool unique, std::string scratch, size_t budget)
    : key_size_(key_size),
      unique_(unique),
      sorter_(static_cast<size_t>(key_size) + 4, static_cast<size_t>(key_size), std::move(scratch), budget,
              true),
      entry_(static_cast<size_t>(key_size) + 4) {}

Status IndexSorter::Add(std::string_view key, uint32_t recno) {
  std::memcpy(entry_.data(), key.data(), static_cast<size_t>(key_size_));
  wr32(entry_.data() + key_size_, recno);
  return sorter_.Add(entry_.data());
}

// The next entry of the walk, past repeated keys of a unique index; `last`
// holds the key given before.
Status IndexSorter::NextEntry(const char** entry, bool* more, std::string* last) {
  for (;;) {
    KAV_RETURN_IF_ERROR(sorter_.Next(entry, more));
    if (!*more || !unique_) return Status::Ok();
    if (!last->empty() && std::memcmp(last->data(), *entry, last->size()) == 0) continue;
    last->assign(*entry, static_cast<size_t>(key_size_));
    return Status::Ok();
  }
}

Status IndexSorter::Write(const std::string& ntx_path, std::string_view expression, int decimals) {
  uint64_t count = sorter_.count();
  std::string last;
  if (unique_) {  // the tree's shape needs the count of entries first
    count = 0;
    KAV_RETURN_IF_ERROR(sorter_.Rewind());
    for (;;) {
      const char* e = nullptr;
      bool more = false;
      KAV_RETURN_IF_ERROR(NextEntry(&e, &more, &last));
      if (!more) break;
      ++count;
    }
    last.clear();
  }
  KAV_RETURN_IF_ERROR(sorter_.Rewind(true));
  return NtxIndex::Build(ntx_path, expression, key_size_, decimals, unique_, count,
                         [&](std::string_view* key, uint32_t* recno, bool* more) {
                           const char* e = nullptr;
                           KAV_RETURN_IF_ERROR(NextEntry(&e, more, &last));
                           if (*more) {
                             *key = std::string_view(e, static_cast<size_t>(key_size_));
                             *recno = rd32(e + key_size_);
                           }
                           return Status::Ok();
                         });
}

}  // namespace kav::xbase
