// A window that shows lines of text in one browsed column until Esc.
#pragma once

#include <string>
#include <vector>

#include "shell/toolkit/window.h"

namespace kav {

struct LineListBox {
  int top, left, bottom, right;  // the shadowed window, in colour MENU
  Frame frame;
  int browse_top, browse_left, browse_bottom, browse_right;
};

// Opens the window, browses `lines` under `heading` in a column `width`
// wide until Esc, then restores the screen and the colour.
void browse_line_list(const LineListBox& box, const std::string& heading, int width,
                      const std::vector<std::string>& lines);

}  // namespace kav
