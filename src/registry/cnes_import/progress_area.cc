#include "registry/cnes_import/progress_area.h"

#include <algorithm>

#include "platform/message_box.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr int kLeft = 1, kRight = 78;

Attr area_attr() { return current_scheme().normal; }

}  // namespace

void clear_area() { screen().fill(kAreaTop, kLeft, kAreaBottom, kRight, ' ', area_attr()); }

void scroll_area() {
  Screen& s = screen();
  for (int r = kAreaTop; r < kAreaBottom; ++r) {
    for (int c = kLeft; c <= kRight; ++c) {
      const Cell& below = s.at(r + 1, c);
      s.put_glyph(r, c, below.glyph, below.attr);
    }
  }
  s.fill(kAreaBottom, kLeft, kAreaBottom, kRight, ' ', area_attr());
}

int area_put(const std::string& text, int col) {
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  const size_t room = size_t(std::max(0, kRight - col + 1));
  if (shown.size() > room) shown.resize(room);
  screen().put(kAreaBottom, col, shown, area_attr());
  shell().console->refresh();
  return col + int(text.size());
}

// A text wider than the area goes on as many lines as it needs.
int area_line(const std::string& text) {
  int end = kAreaColumn;
  for (const std::string& piece : wrap_text(text, size_t(kRight - kAreaColumn + 1))) {
    scroll_area();
    end = area_put(piece);
  }
  return end;
}

}  // namespace kav
