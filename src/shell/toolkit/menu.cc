#include "shell/toolkit/menu.h"

#include <algorithm>

#include "base/latin1.h"
#include "base/trim.h"
#include "platform/keys.h"
#include "shell/toolkit/box_text.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

void show_hint(const std::string& hint, Attr a) {
  screen().fill(23, 1, 23, 78, ' ', a);
  const std::string shown = fit_text(hint, 78);
  screen().put(23, std::max(1, 40 - int(shown.size() / 2)), shown, a);
}

// The prompt after `from` (1-based, wrapping) whose label begins with `c`.
int by_letter(const std::vector<MenuPrompt>& prompts, int from, char c) {
  const int n = int(prompts.size());
  for (int step = 1; step <= n; ++step) {
    const int i = (from - 1 + step) % n;
    const std::string label = trim(prompts[i].label);
    if (!label.empty() && latin1_upper(label[0]) == latin1_upper(c)) return i + 1;
  }
  return 0;
}

}  // namespace

std::vector<MenuPrompt> MONTA_MENU(int row, int col, const std::vector<MenuItem>& items) {
  ColourGuard colour;
  set_colour(SETCOR(Colour::MENU));
  const int n = int(items.size());
  size_t width = 0;
  for (const MenuItem& item : items) width = std::max(width, item.label.size());
  QUADRO(row + 1, col, row + n, col + int(width) - 1);
  std::vector<MenuPrompt> prompts;
  for (int i = 0; i < n; ++i) {
    std::string label = items[i].label;
    if (label.size() < width) label.resize(width, ' ');
    prompts.push_back(MenuPrompt{row + 1 + i, col, label, trim(items[i].hint)});
    screen().put(row + 1 + i, col, label, current_scheme().normal);
  }
  screen().fill(23, 1, 23, 78, ' ', current_scheme().normal);
  return prompts;
}

int vertical_menu(int row, int col, const std::vector<MenuItem>& items, int initial) {
  const std::vector<MenuPrompt> prompts = MONTA_MENU(row, col, items);
  ColourGuard colour;
  set_colour(SETCOR(Colour::MENU));
  return menu_choice(prompts, initial);
}

int menu_choice(const std::vector<MenuPrompt>& prompts, int initial) {
  if (prompts.empty()) return 0;
  DialogGuard guard;
  const Scheme sc = current_scheme();
  const int n = int(prompts.size());
  int current = initial >= 1 && initial <= n ? initial : 1;
  for (;;) {
    for (int i = 0; i < n; ++i) {
      screen().put(prompts[i].row, prompts[i].col, prompts[i].label,
                   i + 1 == current ? sc.selected : sc.normal);
    }
    show_hint(prompts[current - 1].hint, sc.normal);
    const KeyEvent k = keyboard().wait_key();
    switch (k.code) {
      case key::kUp: case key::kLeft: current = current == 1 ? n : current - 1; break;
      case key::kDown: case key::kRight: current = current == n ? 1 : current + 1; break;
      case key::kHome: current = 1; break;
      case key::kEnd: current = n; break;
      case key::kEnter: return current;
      case key::kEsc: return 0;
      case key::kMouseLeft:
        for (int i = 0; i < n; ++i) {
          const MenuPrompt& p = prompts[i];
          if (k.row == p.row && k.col >= p.col && k.col < p.col + int(p.label.size())) return i + 1;
        }
        break;
      default:
        if (k.code > ' ' && k.code < 256) {
          if (int found = by_letter(prompts, current, char(k.code))) return found;
        }
    }
  }
}

}  // namespace kav
