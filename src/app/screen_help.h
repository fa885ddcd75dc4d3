// The help of each screen, shown on F1: what the screen is for and its
// keys, found by the code the screen's header shows.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kav {

struct ScreenHelp {
  std::string code;                // as the header shows it ("0108", "ACESSO")
  std::vector<std::string> lines;  // what the screen does, two to four lines
  std::vector<std::pair<std::string, std::string>> keys;  // key and what it does
};

// The widest text of a help window: a line, or a key and its description
// with one blank between them.
inline constexpr size_t kHelpWidth = 68;
// The most lines and keys a help has, so that its window fits the screen.
inline constexpr size_t kHelpLines = 4, kHelpKeys = 12;

// One row a screen; a new screen adds its row here.
const std::vector<ScreenHelp>& screen_helps();
// The help of the menus, for a screen without a row.
const ScreenHelp& general_help();
// The row of `code` (blanks around it ignored), else the general help.
const ScreenHelp& screen_help(const std::string& code);

// The code of the screen whose header is on display ("" when none is).
std::string displayed_screen_code();
// Opens the help window of the screen on display; waits up to two minutes
// for a key and restores the screen.
void show_screen_help();
// Makes F1 open the help window everywhere (the console attached).
void use_screen_help();

}  // namespace kav
