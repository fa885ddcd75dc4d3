// The bytes of one record of a table, read and set field by field by name,
// apart from the table: the rows a tampering run copies and changes before
// it writes them into the table's new file.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"
#include "xbase/table.h"

namespace kav::kavfix {

class TamperRecord {
 public:
  // A record of `table`'s layout: `bytes` as raw_record() holds them.
  TamperRecord(const xbase::Table& table, std::string bytes)
      : table_(&table), bytes_(std::move(bytes)) {}

  // The field as stored (padded); empty when the table has no such field.
  std::string_view raw(std::string_view field) const;
  // The same without the blanks around it.
  std::string value(std::string_view field) const;
  // Stores a text left-aligned and padded with blanks; a text longer than
  // the field, or a field the table lacks, is refused.
  Status set(std::string_view field, std::string_view text);

  const xbase::Table& table() const { return *table_; }
  const std::string& bytes() const { return bytes_; }

 private:
  const xbase::Field* find(std::string_view field) const;

  const xbase::Table* table_;
  std::string bytes_;
};

}  // namespace kav::kavfix
