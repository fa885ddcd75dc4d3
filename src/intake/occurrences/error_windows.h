// The error windows of the APAC and RAAS consultations: the occurrence
// codes of the current record and the flags of its procedure lines.
#pragma once

namespace kav {

// The window lists, each padded or cut to 70, the occurrence codes of the
// current record of APA (APAC) or RAS (RAAS) as "Corpo   - " + text, then,
// when the record says a procedure line has errors, one line per flag
// other than "0" of each of its procedure lines, or "-> APAC sem cobranca"
// / "-> sem acoes" when it has none. Tables are opened through USAR when
// they are not open; the selected table, the record's position and the
// procedure table's order and record are left as they were.
//
// Both show the window (rows 5-21, columns 3-76, shadowed, colour MENU)
// until Esc when the record has errors, and answer whether it has.
bool STEMERRO();
bool STEMRASERRO();

}  // namespace kav
