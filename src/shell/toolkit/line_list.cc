#include "shell/toolkit/line_list.h"

#include "platform/keys.h"
#include "shell/toolkit/array_cursor.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

void browse_line_list(const LineListBox& box, const std::string& heading, int width,
                      const std::vector<std::string>& lines) {
  DialogGuard guard;
  ColourGuard colour;
  set_colour(SETCOR(Colour::MENU));
  const std::string saved = WINDOW(box.top, box.left, box.bottom, box.right, "", box.frame, true);
  ArrayCursor cursor(lines.size());
  Browse b(&cursor, nullptr, nullptr, nullptr, nullptr);
  b.set_window(box.browse_top, box.browse_left, box.browse_bottom, box.browse_right);
  b.add_column(heading, width, [&] { return lines[cursor.row()]; });
  for (;;) {
    b.stabilize();
    const int code = keyboard().wait_key().code;
    if (code == key::kEsc) break;
    b.navigate(code);
  }
  RESTWINDOW(saved);
}

}  // namespace kav
