// Key scripts of kav32 on a demo installation (kavfix demo), shared by the
// tests that drive it through its menus.
#pragma once

#include <string>

namespace kav::demo_keys {

// The registry import, then leaving.
inline const std::string kRegistry = " <ENTER><END><ENTER><PGDN> <ESC><LEFT><ENTER>";
// The budget import of the demo's file, its critique to a file, then leaving.
inline const std::string kBudget =
    " <RIGHT><ENTER><DOWN><DOWN><DOWN><ENTER><ENTER><ENTER><F5>R<ENTER> <ESC><LEFT><LEFT><ENTER>";
// A start that finishes what a killed run left (its message waits for a
// key), then leaving.
inline const std::string kRestart = "  <LEFT><ENTER>";

}  // namespace kav::demo_keys
