// Checksums of the reference-table kit rows: every row of a kit table
// carries a six-character value built from the kit's date-time stamp,
// listed text fields, listed numbers, its record number and the table's
// record count, so that a row edited outside the kit's producer is told.
// The integrity check reads them; the kit generator writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// Which fields of a kit table enter its checksum.
struct KitChecksumFields {
  const char* file;            // "S_PA.DBF"
  const char* alias;           // catalog alias, or the work alias of a table outside it
  const char* checksum_field;  // "PA_CHKSM"
  std::vector<const char*> texts;    // summed without blanks
  std::vector<const char*> numbers;  // summed, each in hundredths
};

// The checked tables, in the order the integrity check visits them.
const std::vector<KitChecksumFields>& kit_checksum_tables();

// The S_CDN key of the kit's row of group "55" named by the scrambled
// `word` ("DATAHORA", "MINIMO", ...).
std::string kit_row_key(std::string_view word);
// The key of the kit's date-time stamp row: kit_row_key("DATAHORA").
std::string kit_stamp_key();

// The six scrambled characters for a sum: n modulo 111111 when n > 0,
// else 0, plus 111111, in six digits, through EMBARALHA.
std::string kit_checksum_text(int64_t n);

// The checksum of one kit table's rows, its fields looked up once.
class KitChecksum {
 public:
  // Fails (naming the field) when the table lacks one of the fields.
  static Status Bind(const xbase::Table& t, const KitChecksumFields& fields, KitChecksum* out);

  // The checksum of the current record, with the kit's stamp.
  std::string compute(const xbase::Table& t, std::string_view stamp) const;
  bool matches(const xbase::Table& t, std::string_view stamp) const;
  Status stamp(xbase::Table& t, std::string_view stamp) const;

 private:
  int64_t sum(const xbase::Table& t, std::string_view stamp) const;

  std::vector<int> texts_;
  std::vector<int> numbers_;
  int checksum_ = -1;
};

}  // namespace kav
