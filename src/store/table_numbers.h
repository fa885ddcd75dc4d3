// Exact numbers in the N fields of the tables: quantities as
// whole numbers and money as cents, with no floating point between.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// The text of `value` (with `scale` decimals: 2 for cents, 0 for a count)
// in the N field `def` at its width and decimals; a value that does not fit
// is an Invalid status naming the field.
Status scaled_text(const xbase::FieldDef& def, int64_t value, int scale, std::string* out);
// Stores scaled_text() in the N field `field` of the current record.
Status put_scaled(xbase::Table& t, int field, int64_t value, int scale);
// The field text, def.width bytes at `out`, of a text of digits that stands
// for a number with `scale` implied decimals ("000000001234" with scale 2 is
// 12.34), as scaled_text() would give it, without reading it into a number
// first. Any other text is read as VAL() reads it.
Status digits_text(const xbase::FieldDef& def, std::string_view digits, int scale, char* out);

// The N field read as a value with `scale` decimals (0 when blank).
int64_t get_scaled(const xbase::Table& t, int field, int scale);

// The index of field `name`, or a Corrupt status naming the table.
Status field_index(const xbase::Table& t, std::string_view name, int* out);

}  // namespace kav
