#include "app/screen_help.h"

#include <algorithm>

#include "base/trim.h"
#include "shell/startup/hot_keys.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

// The header names its screen after this, up to the frame (see CABEC).
constexpr std::string_view kCodePrefix = "ZAV/TELVORA/";
constexpr int kHeaderRow = 1;

}  // namespace

const ScreenHelp& screen_help(const std::string& code) {
  const std::string wanted = trim(code);
  for (const ScreenHelp& h : screen_helps()) {
    if (h.code == wanted) return h;
  }
  return general_help();
}

// Read from the screen rather than remembered from the last header drawn:
// a menu puts back the screen it covered when a routine returns, and the
// help follows what the operator sees.
std::string displayed_screen_code() {
  const std::string row = screen().latin1_text(kHeaderRow, 1, Screen::kCols - 2);
  const size_t at = row.find(kCodePrefix);
  if (at == std::string::npos) return "";
  return trim(row.substr(at + kCodePrefix.size()));
}

void show_screen_help() {
  const std::string code = displayed_screen_code();
  const ScreenHelp& help = screen_help(code);
  const std::string title = help.code.empty() ? "AJUDA" : "AJUDA DA TELA " + help.code;
  const std::string keys_title = "Teclas Operacionais :";
  size_t key_width = 0, text_width = 0;
  for (const auto& [k, d] : help.keys) {
    key_width = std::max(key_width, k.size());
    text_width = std::max(text_width, d.size());
  }
  size_t inner = std::max({title.size(), keys_title.size(), key_width + 1 + text_width});
  for (const std::string& line : help.lines) inner = std::max(inner, line.size());
  // Frame, padding and shadow around the title, the lines, a blank row,
  // the keys' title and the keys.
  const int width = int(inner) + 4 + 2;
  const int height = int(help.lines.size() + help.keys.size()) + 3 + 2 + 1;
  const int top = (Screen::kRows - height) / 2, left = (Screen::kCols - width) / 2;
  DialogGuard guard;
  const std::string saved = WINDOW(top, left, top + height - 1, left + width - 1, "w+/w", 5);
  Screen& s = screen();
  int row = top + 1;
  s.put(row++, left + 2, title, parse_pair("w+/w", 0));
  for (const std::string& line : help.lines) s.put(row++, left + 2, line, parse_pair("n/w", 0));
  s.put(++row, left + 2, keys_title, parse_pair("w+/w", 0));
  for (const auto& [k, d] : help.keys) {
    ++row;
    s.put(row, left + 2, k, parse_pair("n/w", 0));
    s.put(row, left + 3 + int(key_width), d, parse_pair("b/w", 0));
  }
  shell().console->tone(4500, 1);
  keyboard().inkey(120 * 1000);
  RESTWINDOW(saved);
}

void use_screen_help() { set_help_key(show_screen_help); }

}  // namespace kav
