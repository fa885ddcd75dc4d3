#include "shell/common/cripta_position_scrambling.h"

namespace kav {

namespace {

// The shift of the byte at `position` (counting from 1).
unsigned shift_at(size_t position) {
  return 113 + (position % 2 == 0 ? 3 : 7) * static_cast<unsigned>(position);
}

// Codes wrap around modulo 256 either way (unsigned arithmetic wraps).
std::string shifted(std::string_view text, bool forward) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(out[i]);
    const unsigned s = shift_at(i + 1);
    out[i] = static_cast<char>((forward ? c + s : c - s) & 0xFF);
  }
  return out;
}

}  // namespace

std::string CRIPTA(std::string_view text) { return shifted(text, true); }

std::string DECRIPTA(std::string_view scrambled) { return shifted(scrambled, false); }

}  // namespace kav
