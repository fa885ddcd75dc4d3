// The program entry: the start-up checks and upgrades of the folder, the
// login, and the main menu until the operator leaves.
#pragma once

#include <string>
#include <vector>

namespace kav {

// Runs the program with the command-line arguments (identification,
// password, feature) on the attached console, the folder's lock held (its
// file made by this run when `folder_lock_is_new`); never returns.
[[noreturn]] void S0000(const std::vector<std::string>& args, bool folder_lock_is_new);

}  // namespace kav
