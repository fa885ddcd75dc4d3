#include "shell/toolkit/box_text.h"

#include <algorithm>

#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr char kMark[] = "...";
constexpr int kMarkSize = 3;

// Lines, corners, tees, shades and blocks: the characters frames, panels
// and gauges are drawn with.
bool frame_glyph(Glyph g) { return g >= 0x2500 && g <= 0x259F; }

int room_end(int row, int col) {
  const Screen& s = screen();
  for (int c = col; c < Screen::kCols; ++c) {
    if (frame_glyph(s.at(row, c).glyph)) return c - 1;
  }
  return Screen::kCols - 1;
}

}  // namespace

std::string fit_text(const std::string& text, int width, TextFit fit) {
  if (width <= 0) return "";
  if (int(text.size()) <= width) return text;
  if (width <= kMarkSize) return text.substr(0, size_t(width));
  const int kept = width - kMarkSize;
  if (fit == TextFit::kCut) return text.substr(0, size_t(kept)) + kMark;
  // A path keeps a third of the room for its start and the rest for its end.
  const int head = kept / 3, tail = kept - head;
  return text.substr(0, size_t(head)) + kMark + text.substr(text.size() - size_t(tail));
}

int put_in_box(int row, int col, const std::string& text, Attr attr, TextFit fit, int last) {
  if (!Screen::inside(row, col)) return col;
  const int end = std::min(last < 0 ? room_end(row, col) : last, Screen::kCols - 1);
  const std::string shown = fit_text(text, end - col + 1, fit);
  screen().put(row, col, shown, attr);
  return col + int(shown.size());
}

}  // namespace kav
