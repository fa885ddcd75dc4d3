// Records of one table put together in memory, field by field, and
// appended in batches of about 1 MB: the import writes millions of rows
// without a write per row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

class RowBuilder {
 public:
  static constexpr size_t kBatchBytes = 1 << 20;

  explicit RowBuilder(xbase::Table* table) : t_(table) {}

  // Finds the fields of `names` (every one must be in the table); their
  // places in the span are the numbers Put() and Number() take.
  Status Bind(std::span<const std::string_view> names);

  // Starts a blank record.
  void Begin() { record_.assign(size_t(t_->record_length()), ' '); }
  // Text cut to the field's width.
  void Put(size_t field, std::string_view value);
  Status Number(size_t field, int64_t value);
  // The record being built, for the caller to keep and append later.
  const std::string& record() const { return record_; }
  // Queues a record (the one built, or one kept), appending when the
  // batch is full.
  Status Append(std::string_view record);
  Status End() { return Append(record_); }
  Status Flush();

  // Changes a field of a kept record.
  void PutInto(std::string* record, size_t field, std::string_view value) const;

 private:
  xbase::Table* t_;
  std::vector<int> fields_;
  std::string record_, batch_;
};

}  // namespace kav
