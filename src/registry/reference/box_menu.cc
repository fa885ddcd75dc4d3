#include "registry/reference/box_menu.h"

#include "shell/toolkit/colour.h"
#include "shell/toolkit/menu.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

void run_box_menu(int top, int left, int right, const std::vector<BoxEntry>& entries) {
  ColourGuard colour;
  const int bottom = top + int(entries.size()) + 1;
  const Region whole = screen().save_all();
  int choice = 1;
  for (;;) {
    set_colour(SETCOR(Colour::MENU));
    const std::string saved = WINDOW(top, left, bottom, right, "", 1, false);
    std::vector<MenuPrompt> prompts;
    for (size_t i = 0; i < entries.size(); ++i)
      prompts.push_back({top + 1 + int(i), left + 1, entries[i].label, ""});
    choice = menu_choice(prompts, choice);
    RESTWINDOW(saved);
    if (choice == 0) break;
    entries[size_t(choice) - 1].run();
    screen().restore(whole);
  }
  screen().restore(whole);
}

}  // namespace kav
