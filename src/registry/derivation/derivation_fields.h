// Fields of the kit's work tables, the staging tables and the registry
// tables as the registry derivation reads and writes them: positions found
// once by name, kit columns copied into staging rows as data, the
// fixed-width forms of dates, codes and counts, and records formatted whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// *slot gets the position of the field `name`.
struct FieldSlot {
  int* slot;
  const char* name;
};
// Binds every slot; a field the table lacks is an error naming it.
Status bind_fields(const xbase::Table& t, std::initializer_list<FieldSlot> fields);
// The width of the field at position `field` of `t`.
inline size_t field_width(const xbase::Table& t, int field) {
  return size_t(t.fields()[size_t(field)].def.width);
}

// A kit date DD/MM/AAAA as AAAAMMDD (characters 7-10, 4-5 and 1-2); a
// blank date stays "".
std::string kit_date(std::string_view ddmmaaaa);
// An end date AAAAMMDD; blank means open: "99991231".
std::string end_date(std::string_view aaaammdd);
// The trimmed text padded on the left with "0" to `width` characters.
std::string zero_padded(std::string_view text, size_t width);
// The number of a text (as VAL reads it) in `width` digits with leading
// zeros; blank when it is 0 or does not fit the width.
std::string code_digits(std::string_view text, int width);
inline int64_t capped(int64_t n, int64_t largest) { return n > largest ? largest : n; }
// Whether `code` is one of the codes of `list`.
template <class List>
bool among(const List& list, std::string_view code) {
  return std::find(std::begin(list), std::end(list), code) != std::end(list);
}
// The staff counts of an occupation (people, hours) are capped at what a
// staff row holds.
inline constexpr int64_t kLargestStaffCount = 999;

// How a kit column becomes a staging field.
enum class ColumnForm {
  kAsIs,     // the characters as they stand
  kPlain,    // through RETIRA_ACENTOS
  kZeros,    // trimmed, "0" on the left to the field's width
  kDate,     // kit_date
  kEndDate,  // end_date(kit_date)
};

// One staging field taken from a kit column: characters `first` to
// `first` + `length` - 1 of it when `first` is given; only from competence
// `from` when it is given.
struct ColumnMap {
  const char* target;
  const char* source;
  ColumnForm form = ColumnForm::kAsIs;
  int first = 0;
  int length = 0;
  const char* from = "";
};

// A list of column maps bound to a source and a target table.
class ColumnCopy {
 public:
  static Status Bind(const xbase::Table& from, const xbase::Table& to,
                     std::span<const ColumnMap> maps, const std::string& competence,
                     ColumnCopy* out);
  // Puts the mapped columns of the current record of `from` into the
  // current record of `to`.
  Status Copy(const xbase::Table& from, xbase::Table& to) const;

 private:
  struct Bound {
    int source, target;
    ColumnMap map;
  };
  std::vector<Bound> bound_;
};

// The fields that two tables share by name, copied as they stand.
class SameNameCopy {
 public:
  // `except` are left out.
  SameNameCopy(const xbase::Table& from, const xbase::Table& to,
               std::initializer_list<std::string_view> except = {});
  Status Copy(const xbase::Table& from, xbase::Table& to) const { return Copy(from.raw_record(), to); }
  // The same from a record of `from` kept aside (deletion flag first).
  Status Copy(std::string_view record, xbase::Table& to) const;
  // The same into `row`, a record of `to` being formatted.
  void CopyInto(std::string_view record, char* row) const;

 private:
  struct Span {
    int offset, width, target;
    int target_offset, target_width;
  };
  std::vector<Span> spans_;
};

// Puts every field of a record of the same structure (deletion flag first)
// into the current record of `t`.
Status put_record(xbase::Table& t, std::string_view record);

// Puts a whole number into a numeric field.
Status put_number(xbase::Table& t, int field, int64_t n);

// Puts `bytes` at `at`, a field `width` wide of a record being formatted,
// as put_raw would: cut or padded with blanks.
inline void put_bytes(char* at, size_t width, std::string_view bytes) {
  const size_t n = std::min(width, bytes.size());
  std::memcpy(at, bytes.data(), n);
  std::memset(at + n, ' ', width - n);
}

// Records of a table formatted whole and appended in batches.
class RowBatch {
 public:
  explicit RowBatch(xbase::Table& t) : t_(t), blank_(size_t(t.record_length()), ' ') {}
  // A new blank record in *row; its bytes last until the next call. The
  // records held are appended once they fill a batch.
  Status Add(char** row);
  // Appends the records held.
  Status Flush();

 private:
  xbase::Table& t_;
  std::string blank_, rows_;
};

}  // namespace kav
