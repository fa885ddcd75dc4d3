#include "intake/bpa_file/bpa_header.h"

#include <algorithm>

namespace kav {

namespace {

// The system letters each layout allows after "#", with their labels.
struct MarkerLetter {
  char letter;
  const char* label;
  bool former;  // allowed in the former layout too
};
constexpr MarkerLetter kLetters[] = {
    {'S', "TULVENA", true},  {'N', "PRENATAL", true}, {'M', "BROSSEL", true},
    {'W', "PRENATAL", true}, {'C', "KETHRA", false},  {'A', "LORIAN", false},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The label a marker at the start of `s` names; null when it is none the
// layout allows.
const char* marker_label(std::string_view s, bool former) {
  if (s.substr(0, 5) == "#BPA#") return "BPA";
  if (s.size() < 5 || s[0] != '#' || !is_digit(s[2]) || !is_digit(s[3]) || !is_digit(s[4]))
    return nullptr;
  for (const MarkerLetter& m : kLetters)
    if (m.letter == s[1] && (m.former || !former)) return m.label;
  return nullptr;
}

}  // namespace

int BpaHeader::origin_number() const {
  if (system() == 'B') return 0;
  return (content[2] - '0') * 100 + (content[3] - '0') * 10 + (content[4] - '0');
}

void BpaHeader::put(HeaderField f, std::string_view value) {
  content.resize(kHeaderContentWidth, ' ');
  std::string text(value.substr(0, f.width));
  text.resize(f.width, ' ');
  content.replace(f.position - 1, f.width, text);
}

bool recognise_bpa_header(std::string_view first_bytes, BpaHeader* header) {
  if (first_bytes.size() < kBpaHeaderBytes) return false;
  const bool current = first_bytes.substr(0, 2) == "01";
  const std::string_view content = first_bytes.substr(current ? 2 : 0, kHeaderContentWidth);
  const char* label = marker_label(content, !current);
  if (label == nullptr) return false;
  header->layout = current ? BpaLayout::kCurrent : BpaLayout::kFormer;
  header->label = label;
  header->content.assign(
      content.substr(0, std::min(content.find_first_of("\r\n"), content.size())));
  header->content.resize(kHeaderContentWidth, ' ');
  return true;
}

}  // namespace kav
