// Exact numbers in the N fields of the budget's tables: quantities as
// whole numbers and money as cents, with no floating point between.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// Stores `value` (with `scale` decimals: 2 for cents, 0 for a count) in the
// N field `field` of the current record at its width and decimals.
Status put_scaled(xbase::Table& t, int field, int64_t value, int scale);
// Stores a text of digits that stands for a number with `scale` implied
// decimals ("000000001234" with scale 2 is 12.34) as put_scaled() would,
// without reading it into a number first. Any other text is read as VAL()
// reads it.
Status put_digits(xbase::Table& t, int field, std::string_view digits, int scale);

// The N field read as a value with `scale` decimals (0 when blank).
int64_t get_scaled(const xbase::Table& t, int field, int scale);

// The index of field `name`, or a Corrupt status naming the table.
Status field_index(const xbase::Table& t, std::string_view name, int* out);

}  // namespace kav
