#include "store/table_numbers.h"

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

namespace {

// Texts of digits are checked eight characters at a time.
constexpr uint64_t kZeros = 0x3030303030303030ull;
constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;

uint64_t word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

bool digits8(uint64_t w) { return (w & kHigh) == kZeros && ((w + 0x0606060606060606ull) & kHigh) == kZeros; }

bool all_digits(const char* d, size_t n) {
  if (n < 8) return std::all_of(d, d + n, [](char c) { return c >= '0' && c <= '9'; });
  for (size_t i = 0; i + 8 <= n; i += 8)
    if (!digits8(word(d + i))) return false;
  return digits8(word(d + n - 8));  // the last eight, overlapping
}

// The count of "0" at the start of d[0, limit).
size_t leading_zeros(const char* d, size_t limit) {
  size_t i = 0;
  for (; i + 8 <= limit; i += 8)
    if (const uint64_t x = word(d + i) ^ kZeros) return i + size_t(__builtin_ctzll(x)) / 8;  // little-endian
  while (i < limit && d[i] == '0') ++i;
  return i;
}

}  // namespace

Status digits_text(const xbase::FieldDef& def, std::string_view digits, int scale, char* out) {
  const size_t n = digits.size(), decimals = size_t(scale), width = size_t(def.width);
  const char* d = digits.data();
  const bool plain = n > decimals && def.decimals == scale && all_digits(d, n);
  // The whole part without its leading zeros (one digit kept), a point and
  // the decimals, right-aligned.
  const size_t first = plain ? leading_zeros(d, n - decimals - 1) : 0;
  const size_t whole = n - decimals - first, length = whole + (decimals > 0 ? decimals + 1 : 0);
  if (!plain || length > width) {  // read as VAL() reads it; a number too wide is reported
    std::string text;
    KAV_RETURN_IF_ERROR(scaled_text(def, val_int(digits), scale, &text));
    text.resize(width, ' ');
    std::memcpy(out, text.data(), width);
    return Status::Ok();
  }
  char* p = out + width - length;
  std::memset(out, ' ', width - length);
  std::memcpy(p, d + first, whole);
  if (decimals > 0) {
    p[whole] = '.';
    std::memcpy(p + whole + 1, d + n - decimals, decimals);
  }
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
