// The rows of the new registry tables as the replacement writes them: the
// kit type and record checksum of the tables that carry them, and staging
// rows copied field by field.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/new_registry_table.h"
#include "store/record_checksum.h"
#include "xbase/table.h"

namespace kav {

// The kit type (LOCNAC) and the checksum of a registry row.
class RowStamp {
 public:
  // For the registry table `alias`, written from a kit of type `kit_type`.
  static Status Bind(const xbase::Table& t, std::string_view alias, const std::string& kit_type,
                     RowStamp* out);
  // Stamps the current record of `t`, with a salt drawn for it.
  Status Apply(xbase::Table& t) const;
  // The same for `row`, a record of the table being formatted.
  void ApplyTo(char* row, size_t length) const;

 private:
  int kit_field_ = -1;
  size_t kit_offset_ = 0, kit_width_ = 0, checksum_offset_ = 0, checksum_width_ = 0;
  std::string kit_type_;
  RecordChecksum checksum_;
};

// Appends to the new table a copy (by field name) of every row of the
// staging table `from`, in its current order, that `take` accepts, stamped
// when `stamp` is given; the progress line shows `label`.
Status copy_rows(xbase::Table& from, NewTable& to, const std::string& label,
                 const RowStamp* stamp,
                 const std::function<bool(const xbase::Table&)>& take = nullptr);

}  // namespace kav
