// The small boxed menus of the national tables: a framed box of entries
// that runs the chosen one and shows itself again until Esc.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kav {

struct BoxEntry {
  std::string label;
  std::function<void()> run;
};

// The box has its top-left corner at (top, left) and one row a entry; the
// screen is put back after every entry and on leaving.
void run_box_menu(int top, int left, int right, const std::vector<BoxEntry>& entries);

}  // namespace kav
