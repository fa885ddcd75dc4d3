// The program-wide hot keys.
#pragma once

namespace kav {

// Installs F12 (report files), Ctrl+C and Ctrl+V.
void install_hot_keys();

}  // namespace kav
