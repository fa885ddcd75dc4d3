#include "closing/shipment/shipment_text.h"

#include <array>
#include <cstdlib>

namespace kav {

namespace {

// Each accented character of free text and what it becomes.
constexpr char kAccented[] = "çÇªºéÉãÃüÜ§êÊôÔáÁâÂàÀóÓúÚõÕ";
constexpr char kPlain[] = "cCaoeEaAuU eEoOaAaAaAoOuUoO";
static_assert(sizeof kAccented == sizeof kPlain);

constexpr std::array<char, 256> free_text_map() {
  std::array<char, 256> map{};
  for (int c = 0; c < 256; ++c) map[c] = (c >= 126 || c <= 39) ? ' ' : char(c);
  for (size_t i = 0; i + 1 < sizeof kAccented; ++i) {
    map[static_cast<unsigned char>(kAccented[i])] = kPlain[i];
  }
  return map;
}

constexpr std::array<char, 256> kFreeTextMap = free_text_map();

// What each character of a column's text becomes.
constexpr std::array<char, 256> column_text_map() {
  std::array<char, 256> map{};
  for (int c = 0; c < 256; ++c) {
    map[c] = (c == '"' || c == '\'' || c <= 31 || c >= 238) ? ' ' : char(c);
  }
  return map;
}

constexpr std::array<char, 256> kColumnTextMap = column_text_map();

}  // namespace

std::string APENAS_CARACTER_VALIDO_SQL(std::string_view text) {
  std::string out(text);
  sanitise_in_place(&out);
  return out;
}

void sanitise_in_place(std::string* text) {
  bool blank = true;
  for (char& c : *text) {
    c = kColumnTextMap[static_cast<unsigned char>(c)];
    blank = blank && c == ' ';
  }
  if (blank) *text = " ";
}

std::string TIRA_ACENTOS_VERKAV(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = kFreeTextMap[static_cast<unsigned char>(c)];
  return out;
}

std::string compact_money(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - uint64_t(cents) : uint64_t(cents);
  std::string out = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const unsigned fraction = unsigned(magnitude % 100);
  if (fraction == 0) return out;
  out += '.';
  out += char('0' + fraction / 10);
  if (fraction % 10 != 0) out += char('0' + fraction % 10);
  return out;
}

}  // namespace kav
