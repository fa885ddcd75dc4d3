// Sorting of fixed-width entries by a key at their start, within a memory
// budget: entries beyond it are sorted in runs on disk and merged, so
// memory stays flat whatever the count. Entries of equal keys keep the
// order they came in. Input that comes in order, or in a few ordered
// stretches, is merged rather than sorted; a sorter may also put the
// entries in order a stretch at a time as they come, which spreads the
// sorting over the adding and needs less memory than sorting them all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav::xbase {

// The part of `memory` a sorter of entries of `entry_size` bytes may hold
// as entries, the rest being what their sorting takes.
size_t entries_within(size_t memory, size_t entry_size);

class EntrySorter {
 public:
  // Entries of `entry_size` bytes ordered by their first `key_size` bytes;
  // runs are written beside `scratch` (a path) and removed with the sorter.
  // `sort_stretches`: each sixteenth of the budget of entries is put in
  // order once added, so that the walk only merges.
  EntrySorter(size_t entry_size, size_t key_size, std::string scratch,
              size_t budget_bytes = 64u << 20, bool sort_stretches = false);
  ~EntrySorter();
  EntrySorter(const EntrySorter&) = delete;
  EntrySorter& operator=(const EntrySorter&) = delete;

  Status Add(const char* entry);
  uint64_t count() const { return count_; }

  // Ends the adding (at the first call) and starts a walk in key order; a
  // sorter may be walked any number of times. The last walk may let go of
  // the memory of the entries it has passed.
  Status Rewind(bool last = false);
  // The next entry of the walk; the pointer lasts until the next call.
  Status Next(const char** entry, bool* more);

 private:
  class Source;
  class RunSource;
  class MemorySource;

  // An entry's place in a sort, with 12 bytes of its key as two numbers.
  struct Slot {
    uint64_t high;
    uint32_t low, idx;
  };

  Status SpillRun();
  void SortStretch();
  void SortBuffer();
  void SortRange(size_t begin, size_t n, std::vector<Slot>* slots) const;
  void SortSlots(Slot* s, size_t n, size_t offset) const;
  bool Later(int a, int b) const;
  Status Reserve();
  char* at(size_t i) const { return base_ + i * entry_; }

  size_t entry_, key_;
  std::string scratch_;
  size_t budget_;
  uint64_t count_ = 0;
  // Entries not yet in a run, in arrival order, in memory reserved for the
  // budget and taken as it is used.
  char* base_ = nullptr;
  size_t reserved_ = 0, held_ = 0, capacity_ = 0, released_bytes_ = 0;
  std::vector<uint32_t> starts_;  // where each ordered stretch of them begins
  // Entries put in order at a time as they come (0: none), where those
  // being added begin and whether they came in order so far.
  size_t stretch_ = 0, stretch_begin_ = 0;
  bool stretch_ordered_ = true;
  std::vector<Slot> stretch_slots_;
  std::vector<uint32_t> order_;   // their walk order, when not the arrival order
  bool sorted_ = false;           // the adding has ended and order_ is ready
  std::vector<std::string> runs_;
  std::vector<std::unique_ptr<Source>> sources_;  // of a walk that merges runs
  std::vector<int> heap_;
  int current_ = -1;   // the source of the entry given last
  size_t walked_ = 0;  // entries given by a walk of the held entries alone
  bool release_ = false;
  bool released_ = false;  // a last walk let go of entries
};

// Collects (key, record) entries for a new index and writes the index in
// key order. A unique index keeps the first record of each key. The keys
// are put in order a stretch at a time as they come, so that writing only
// merges the stretches and their sorting needs little memory.
class IndexSorter {
 public:
  // `scratch` names the index being built; runs are written beside it.
  IndexSorter(int key_size, bool unique, std::string scratch, size_t budget_bytes = 64u << 20);

  Status Add(std::string_view key, uint32_t recno);
  Status Write(const std::string& ntx_path, std::string_view expression, int decimals);

 private:
  Status NextEntry(const char** entry, bool* more, std::string* last);

  int key_size_;
  bool unique_;
  EntrySorter sorter_;
  std::vector<char> entry_;
};

}  // namespace kav::xbase
