#include "budget/table_numbers.h"

#include <algorithm>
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

Status put_digits(xbase::Table& t, int field, std::string_view digits, int scale) {
  const xbase::FieldDef& def = t.fields()[size_t(field)].def;
  const bool plain = !digits.empty() && digits.size() > size_t(scale) && def.decimals == scale &&
                     digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!plain) return put_scaled(t, field, val_int(digits), scale);
  std::string_view whole = digits.substr(0, digits.size() - size_t(scale));
  const size_t first = std::min(whole.find_first_not_of('0'), whole.size() - 1);
  whole.remove_prefix(first);
  const size_t length = whole.size() + (scale > 0 ? size_t(scale) + 1 : 0);
  if (length > size_t(def.width)) return put_scaled(t, field, val_int(digits), scale);  // reports it
  char text[64];
  if (size_t(def.width) > sizeof text) return put_scaled(t, field, val_int(digits), scale);
  char* p = text + def.width - length;
  std::fill(text, p, ' ');
  p = std::copy(whole.begin(), whole.end(), p);
  if (scale > 0) {
    *p++ = '.';
    std::copy(digits.end() - scale, digits.end(), p);
  }
  return t.put_raw(field, std::string_view(text, size_t(def.width)));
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
