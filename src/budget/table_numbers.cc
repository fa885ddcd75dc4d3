#include "budget/table_numbers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/money.h"
#include "base/val.h"

namespace kav {

Status scaled_text(const xbase::FieldDef& def, int64_t value, int scale, std::string* out) {
  Status st = format_number(value, scale, def.width, def.decimals, out);
  if (!st.ok()) return Status::Invalid(def.name + ": " + st.message());
  return Status::Ok();
}

Status put_scaled(xbase::Table& t, int field, int64_t value, int scale) {
  std::string text;
  KAV_RETURN_IF_ERROR(scaled_text(t.fields()[size_t(field)].def, value, scale, &text));
  return t.put_raw(field, text);
}

Status digits_text(const xbase::FieldDef& def, std::string_view digits, int scale, char* out) {
  const size_t n = digits.size(), decimals = size_t(scale), width = size_t(def.width);
  const char* d = digits.data();
  bool plain = n > decimals && def.decimals == scale;
  for (size_t i = 0; plain && i < n; ++i) plain = static_cast<unsigned char>(d[i] - '0') <= 9;
  // The whole part without its leading zeros (one digit kept), a point and
  // the decimals, right-aligned.
  size_t first = 0;
  while (plain && first + 1 < n - decimals && d[first] == '0') ++first;
  const size_t length = plain ? n - first + (decimals > 0 ? 1 : 0) : 0;
  if (!plain || length > width) {  // read as VAL() reads it; a number too wide is reported
    std::string text;
    KAV_RETURN_IF_ERROR(scaled_text(def, val_int(digits), scale, &text));
    text.resize(width, ' ');
    std::memcpy(out, text.data(), width);
    return Status::Ok();
  }
  char* p = out;
  for (size_t i = length; i < width; ++i) *p++ = ' ';
  for (size_t i = first; i < n - decimals; ++i) *p++ = d[i];
  if (decimals > 0) *p++ = '.';
  for (size_t i = n - decimals; i < n; ++i) *p++ = d[i];
  return Status::Ok();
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
