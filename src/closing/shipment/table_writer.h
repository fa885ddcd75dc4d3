// Writes the rows of one shipment table through one prepared insert, in the
// connection's open transaction. Each row is first put in the form its
// columns store (text sanitised, numbers written plainly), and its check
// value is made from exactly those values, so that a receiver reading the
// row back rebuilds the same check text.
#pragma once

#include <cstdint>
#include <memory>

#include "base/status.h"
#include "closing/shipment/check_text.h"
#include "closing/shipment/shipment_schema.h"
#include "platform/cadcheck_loader.h"
#include "platform/firebird.h"

namespace kav {

// The row as its columns store it: text without trailing blanks through
// APENAS_CARACTER_VALIDO_SQL, integers in plain digits, money with two decimals ("." as the point).
ShipmentRow stored_values(const ShipmentTable& table, ShipmentRow row);

class ShipmentTableWriter {
 public:
  ShipmentTableWriter(FirebirdConnection& db, const ShipmentTable& table, CadcheckSession& library);

  // Inserts a row given in column order; the check value's column is filled
  // here. A text wider than its column is refused, naming the column.
  Status Add(ShipmentRow row);
  uint64_t rows() const { return rows_; }
  // The last row as it was (or would have been) written.
  const ShipmentRow& last_row() const { return last_; }
  // The insert statement, with "?" for each value.
  std::string insert_statement() const;

 private:
  Status CheckWidths(const ShipmentRow& row) const;

  FirebirdConnection& db_;
  const ShipmentTable& table_;
  CadcheckSession& library_;
  CheckTextBuilder check_;
  std::unique_ptr<FirebirdStatement> insert_;
  uint64_t rows_ = 0;
  ShipmentRow last_;
};

}  // namespace kav
