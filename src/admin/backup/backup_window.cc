#include "admin/backup/backup_window.h"

#include <algorithm>
#include <cstdio>

#include "shell/toolkit/colour.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

constexpr int kTop = 6, kLeft = 1, kBottom = 20, kRight = 42;
constexpr int kLineRow = 19, kLineCol = 2;

Attr normal() { return current_scheme().normal; }

// PADL: a longer text keeps its first `width` characters.
std::string padded_left(const std::string& text, size_t width) {
  return text.size() >= width ? text.substr(0, width)
                              : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string percent_text(double percent, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", width, percent);
  std::string out = text;
  for (char& c : out) {
    if (c == '.') c = ',';
  }
  return out;
}

BackupWindow::BackupWindow(const std::string& title)
    : saved_(screen().save(kTop, kLeft, kBottom, kRight)) {
  screen().fill(kTop, kLeft, kBottom, kRight, ' ', normal());
  draw_frame(kTop, kLeft, kBottom, kRight, 2, normal());
  const int width = kRight - kLeft;  // 41
  const int col = kLeft + std::max(0, (width - int(title.size())) / 2);
  screen().put(kTop, col, title, normal());
}

BackupWindow::~BackupWindow() { screen().restore(saved_); }

void BackupWindow::Name(const std::string& name) {
  screen().fill(kLineRow, kLineCol, kLineRow, kRight - 1, ' ', normal());
  screen().put(kLineRow, kLineCol, padded_left(name, 14), normal());
}

void BackupWindow::Done(const std::string& name, const std::string& verb, double percent,
                        int width) {
  Name(name);
  screen().put(kLineRow, kLineCol + 14, verb + percent_text(percent, width) + "%", normal());
  Region lines = screen().save(kTop + 2, kLeft + 1, kLineRow, kRight - 1);
  lines.top -= 1;
  lines.bottom -= 1;
  screen().restore(lines);
  screen().fill(kLineRow, kLeft + 1, kLineRow, kRight - 1, ' ', normal());
}

}  // namespace kav
