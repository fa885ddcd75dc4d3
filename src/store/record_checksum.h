// Record checksums of the registry and budget rows: a two-character salt
// and four digits computed from listed fields of the row, so that a later
// reader can tell a row changed outside the program. The lists of fields
// are shared by the writers and the checker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// Which fields of a table enter its checksum: the text fields at their full
// width, in order, followed by the salt; then the numbers, each as its
// digits without the point (whole numbers as they are, money as cents).
struct ChecksumFields {
  const char* alias;
  const char* checksum_field;
  std::vector<const char*> texts;
  std::vector<const char*> numbers;
};

// The registry tables (UPS, SRV, EMU, MNT, UPSHA, EQUIPE, UPSPRF) and the
// budget rows (IPU).
const std::vector<ChecksumFields>& registry_checksums();
const ChecksumFields& budget_checksum();
// The entry of `alias` among both; nullptr when it has none.
const ChecksumFields* checksum_fields_of(std::string_view alias);

// The four digits of a character sum: n modulo 1111 when n > 0, else 0,
// plus 1111 ("1111" to "2221").
std::string checksum_digits(int64_t n);

// The checksum of one table's rows, its fields looked up once.
class RecordChecksum {
 public:
  // Fails (naming the field) when the table lacks one of the fields.
  static Status Bind(const xbase::Table& t, const ChecksumFields& fields, RecordChecksum* out);

  // Salt + four digits for the current record with `salt` (two characters).
  std::string compute(const xbase::Table& t, std::string_view salt) const;
  // The same for the bytes of a record of the table (as raw_record() holds
  // them), current or not.
  std::string compute(std::string_view record, std::string_view salt) const;
  // Writes compute(t, salt) into the checksum field of the current record.
  Status stamp(xbase::Table& t, std::string_view salt) const;
  // Whether the stored checksum agrees with the row, using its stored salt.
  bool matches(const xbase::Table& t) const;

 private:
  struct Span {
    size_t offset, width;
    int decimals;
  };
  std::vector<Span> texts_;
  std::vector<Span> numbers_;
  int checksum_ = -1;
};

}  // namespace kav
