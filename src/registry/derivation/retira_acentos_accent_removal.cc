#include "registry/derivation/retira_acentos_accent_removal.h"

#include <array>

namespace kav {

namespace {

// The letters kept as their plain form; § stands for nothing. Every other
// accented letter of the code page keeps its letter too, so that a name
// such as CLÍNICA is never cut into two words.
constexpr std::string_view kAccented =
    "çÇªºéÉãÃüÜ§êÊôÔáÁâÂàÀóÓúÚõÕ"
    "íÍìÌîÎïÏèÈëËòÒöÖùÙûÛñÑäÄåÅýÝÿ";
constexpr std::string_view kPlain =
    "cCaoeEaAuU eEoOaAaAaAoOuUoO"
    "iIiIiIiIeEeEoOoOuUuUnNaAaAyYy";
static_assert(kAccented.size() == kPlain.size());

std::array<char, 256> make_table() {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) table[size_t(c)] = c >= 126 || c <= 39 ? ' ' : char(c);
  for (size_t i = 0; i < kAccented.size(); ++i) {
    table[static_cast<unsigned char>(kAccented[i])] = kPlain[i];
  }
  return table;
}

}  // namespace

std::string RETIRA_ACENTOS(std::string_view text) {
  static const std::array<char, 256> table = make_table();
  std::string out(text);
  for (char& c : out) c = table[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace kav
