#include "budget/table_numbers.h"

#include <string>

#include "base/money.h"
#include "base/val.h"

namespace kav {

Status put_scaled(xbase::Table& t, int field, int64_t value, int scale) {
  const xbase::FieldDef& def = t.fields()[size_t(field)].def;
  std::string text;
  Status st = format_number(value, scale, def.width, def.decimals, &text);
  if (!st.ok()) return Status::Invalid(def.name + ": " + st.message());
  return t.put_raw(field, text);
}

int64_t get_scaled(const xbase::Table& t, int field, int scale) {
  return val_scaled(t.raw(field), scale);
}

Status field_index(const xbase::Table& t, std::string_view name, int* out) {
  *out = t.field_index(name);
  if (*out < 0) return Status::Corrupt("campo " + std::string(name) + " ausente em " + t.path());
  return Status::Ok();
}

}  // namespace kav
