// The program-wide hot keys.
#pragma once

#include <functional>

namespace kav {

// Installs F1 (help of the screen on display), F12 (report files), Ctrl+C
// and Ctrl+V.
void install_hot_keys();

// What F1 shows; the program sets it once at start and the hot key is
// installed at once, so the login has it too. Until it is set, F1 is left
// to the screen waiting.
void set_help_key(std::function<void()> show);

}  // namespace kav
