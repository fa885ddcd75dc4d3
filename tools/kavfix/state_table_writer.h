// A catalog table written whole by the state generator: created in the
// program's current layout, rows appended from values of named fields,
// each row of a registry or budget table stamped with its record checksum,
// and the catalog's indexes written from the rows at the end, so that the
// program opens the table without rebuilding anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "store/record_checksum.h"
#include "xbase/table.h"

namespace kav::kavfix {

// The text of an amount in cents for a numeric field: "1234.56".
std::string cents_text(int64_t cents);

class StateTableWriter {
 public:
  // The table of catalog `alias` in `folder` (which must not hold it);
  // `columns` names the fields the rows fill, in order ("SRV_UID, SRV_CMP").
  static Status Create(const std::string& folder, std::string_view alias, std::string_view columns,
                       std::unique_ptr<StateTableWriter>* out);

  // Appends a row of `values`, one per column; a text longer than its
  // field is refused. The checksum's salt is two digits of the row number,
  // so that the same rows give the same file.
  Status Add(const std::vector<std::string>& values);

  // Writes the indexes and closes the table.
  Status Finish();

  uint64_t rows() const { return rows_; }
  const std::string& file() const { return file_; }

 private:
  StateTableWriter() = default;

  std::string file_;  // "S_UPS.DBF"
  std::unique_ptr<xbase::Table> table_;
  std::vector<int> fields_;
  bool stamped_ = false;
  RecordChecksum checksum_;
  uint64_t rows_ = 0;
};

}  // namespace kav::kavfix
