// The confirmation of a file's control field: the operator types the
// 4-digit value (above 0, offered as the header holds it) until it equals
// the header's.
#pragma once

namespace kav {

// Asks at (row, col) after "CAMPO DE CONTROLE"; "CONTROLE NAO CONFERE." for
// another value. With `reveal`, Ctrl+F10 (Alt+0 on a terminal) at that
// notice shows the header's value. False on Esc.
bool confirm_control_field(int row, int col, int header_value, bool reveal);

}  // namespace kav
