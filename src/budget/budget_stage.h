// The budget rows read from the files of one import, held from the reading
// to the load in the order of establishment, competence, financing type
// and procedure (rows of the same key in the order read): in memory up to
// a budget, in sorted runs on disk beyond it, removed with the stage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/index_sort.h"

namespace kav {

// A staged row: its fields as the budget table stores them.
class StagedRow {
 public:
  static constexpr size_t kWidth = 66;
  static constexpr size_t kKeyWidth = 23;
  explicit StagedRow(const char* p = nullptr) : p_(p) {}

  // What names a budget row, as the budget table's first order does:
  // establishment, competence, financing type and procedure. The level
  // follows from the procedure; the rest are the row's amounts.
  std::string_view key() const { return {p_, kKeyWidth}; }
  std::string_view establishment() const { return {p_, 7}; }
  std::string_view competence() const { return {p_ + 7, 6}; }
  std::string_view financing() const { return {p_ + 13, 1}; }
  std::string_view procedure() const { return {p_ + 14, 9}; }
  std::string_view level() const { return {p_ + 23, 1}; }
  std::string_view quantity() const { return {p_ + 24, 8}; }  // N 8 0
  std::string_view unit() const { return {p_ + 32, 15}; }     // N 15 2
  std::string_view total() const { return {p_ + 47, 15}; }    // N 15 2
  uint32_t file() const;  // the number of the file it was read from

 private:
  const char* p_;
};

class BudgetStage {
 public:
  // Runs on disk are written beside `scratch` (a path).
  explicit BudgetStage(const std::string& scratch);

  // Takes a plain record of the file numbered `file`. A number too wide for
  // the budget table is an Invalid status naming the field.
  Status Add(std::string_view record, uint32_t file);
  // Leaves out every row of the file.
  void Discard(uint32_t file);

  // Walks the rows not left out, in order, from the first; any number of
  // times. The last walk lets go of the memory of the rows it has passed.
  Status Rewind(bool last = false);
  Status Next(StagedRow* row, bool* more);

 private:
  xbase::EntrySorter sorter_;
  std::vector<bool> discarded_;  // by file number
  char row_[StagedRow::kWidth];
};

}  // namespace kav
