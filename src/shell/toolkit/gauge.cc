#include "shell/toolkit/gauge.h"

#include <algorithm>

#include "shell/toolkit/box_text.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

// The panel's rows: above the work area's bottom frame line (row 21), its
// shadow falling on that line.
constexpr int kTop = 15;
constexpr int kBarRow = kTop + 4;
constexpr int kBarCol = 10;
constexpr int kBandLeft = 1, kBandRight = 78;  // the work area inside its frame
constexpr int kBarWidth = 50;

void draw_gauge(const std::string& caption) {
  Screen& s = screen();
  const Attr a = parse_scheme(SETCOR(Colour::CAMPOSAY)).normal;
  SOMBRA(kTop, 7, kTop + 5, 63);
  s.fill(kTop, 7, kTop + 5, 63, ' ', a);
  const std::string text = caption.empty() ? "POR FAVOR, AGUARDE O TÉRMINO DA ATUALIZAÇÃO" : caption;
  const std::string shown = fit_text(text, 57);
  s.put(kTop, std::max(7, 37 - int(shown.size() / 2)), shown, a);
  s.fill(kTop + 1, 7, kTop + 1, 63, glyph::kHorizontal, a);
  s.put(kTop + 2, 7, "    1   10   20   30  40   50   60   70   80   90   100  ", a);
  draw_frame(kBarRow - 1, kBarCol - 1, kBarRow + 1, kBarCol + kBarWidth, 1, a);
  for (int c = kBarCol + 5; c < kBarCol + kBarWidth; c += 5) {
    s.put_glyph(kBarRow - 1, c, glyph::kTeeDown, a);
    s.put_glyph(kBarRow + 1, c, glyph::kTeeUp, a);
  }
}

}  // namespace

bool FESCALA(GaugeMode mode, const std::string& caption) {
  ShellState& st = shell();
  if (mode == SALVA) {
    // A gauge opened inside another one's run is saved over it and put
    // back first, so that closing the outer one leaves no gauge behind.
    st.gauges.push_back({screen().save(kTop - 1, kBandLeft, kTop + 6, kBandRight),
                         screen().cursor_shape(), st.gauge_blocks});
    screen().set_cursor_shape(CursorShape::kHidden);
    // The gauge has its rows of the work area to itself: nothing of the
    // menus or lines under it is left showing beside it.
    screen().fill(kTop - 1, kBandLeft, kTop + 5, kBandRight, ' ', current_scheme().normal);
    st.gauge_blocks = 0;
    draw_gauge(caption);
  } else if (!st.gauges.empty()) {
    screen().restore(st.gauges.back().region);
    screen().set_cursor_shape(st.gauges.back().cursor);
    st.gauge_blocks = st.gauges.back().blocks;
    st.gauges.pop_back();
  }
  return true;
}

bool FESCALA(double percent) {
  const int blocks = std::clamp(int(percent / 2), 0, kBarWidth);
  if (blocks == shell().gauge_blocks) return true;  // long runs call this per record
  const Attr a = parse_scheme(SETCOR(Colour::ASTER)).normal;
  screen().fill(kBarRow, kBarCol, kBarRow, kBarCol + blocks - 1, glyph::kFullBlock, a);
  if (blocks < shell().gauge_blocks) {
    const Attr back = parse_scheme(SETCOR(Colour::CAMPOSAY)).normal;
    screen().fill(kBarRow, kBarCol + blocks, kBarRow, kBarCol + kBarWidth - 1, ' ', back);
  }
  shell().gauge_blocks = blocks;
  shell().console->refresh();
  return true;
}

double gauge_percent(uint64_t done, uint64_t total) {
  return total == 0 ? 0.0 : 100.0 * double(done) / double(total);
}

}  // namespace kav
