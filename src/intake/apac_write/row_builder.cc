#include "intake/apac_write/row_builder.h"

#include <algorithm>

#include "store/table_numbers.h"

namespace kav {

Status RowBuilder::Bind(std::span<const std::string_view> names) {
  fields_.clear();
  for (const std::string_view name : names) {
    int f = 0;
    KAV_RETURN_IF_ERROR(field_index(*t_, name, &f));
    fields_.push_back(f);
  }
  Begin();
  return Status::Ok();
}

void RowBuilder::PutInto(std::string* record, size_t field, std::string_view value) const {
  const xbase::Field& f = t_->fields()[size_t(fields_[field])];
  const size_t width = size_t(f.def.width);
  std::string_view v = value.substr(0, std::min(value.size(), width));
  record->replace(size_t(f.offset), v.size(), v);
  record->replace(size_t(f.offset) + v.size(), width - v.size(), width - v.size(), ' ');
}

void RowBuilder::Put(size_t field, std::string_view value) { PutInto(&record_, field, value); }

Status RowBuilder::Number(size_t field, int64_t value) {
  std::string text;
  KAV_RETURN_IF_ERROR(scaled_text(t_->fields()[size_t(fields_[field])].def, value, 0, &text));
  Put(field, text);
  return Status::Ok();
}

Status RowBuilder::Append(std::string_view record) {
  batch_ += record;
  return batch_.size() >= kBatchBytes ? Flush() : Status::Ok();
}

Status RowBuilder::Flush() {
  if (batch_.empty()) return Status::Ok();
  const Status st = t_->AppendRecords(batch_);
  batch_.clear();
  return st;
}

}  // namespace kav
