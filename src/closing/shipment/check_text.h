// The check text of a shipment row: an 8-digit line counter followed by
// some of the row's columns, each trimmed, reduced to letters and digits as
// the table wants. It is built from the values the columns store, so a
// receiver that reads the row back builds the same text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "closing/shipment/shipment_schema.h"

namespace kav {

// A row of a shipment table: the columns' values as text, in column order
// (numbers as plain decimals, money with its decimals).
using ShipmentRow = std::vector<std::string>;

// Which rows of a table get a check value: all of them; APACs whose
// APA_INERPP is "N" and whose APA_FLER is empty; production lines of a
// 10-character procedure that the budget processed; BPA-I lines the budget
// processed. The other rows hold an empty value.
enum class CheckDue { kAll, kApac, kProduction, kIndividual };

class CheckTextBuilder {
 public:
  // A table without check values (the step log, the reprocessing lines)
  // gives a builder whose has_check() is false.
  explicit CheckTextBuilder(const ShipmentTable& table);

  // Whether the table's rows carry check values at all.
  bool has_check() const { return check_column_ >= 0; }
  // The position of the check value's column.
  int check_column() const { return check_column_; }
  // Whether this row gets a check value; the others hold an empty one.
  bool due(const ShipmentRow& row) const;
  // The check text of the row written `row_number`-th (from 1) in the table.
  std::string Build(uint64_t row_number, const ShipmentRow& row) const;

 private:
  struct Field {
    int column;
    ColumnKind kind;
    bool reduced_alone;
  };
  // The field as it goes into the text, appended to `text`.
  void AppendField(const Field& field, const ShipmentRow& row, std::string* text) const;
  const std::string& due_value(const ShipmentRow& row, size_t i) const {
    return row[size_t(due_columns_[i])];
  }

  int check_column_ = -1;
  bool fixed_counter_ = false;
  bool reduced_ = false;
  CheckDue due_ = CheckDue::kAll;
  std::vector<Field> fields_;
  std::vector<int> due_columns_;  // the columns the due rule reads
};

}  // namespace kav
