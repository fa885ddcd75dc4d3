// The progress lines of the registry import: rows 5-20 of the work area,
// written at row 20 and scrolled up as the run goes on.
#pragma once

#include <string>

namespace kav {

inline constexpr int kAreaTop = 5;
inline constexpr int kAreaBottom = 20;
inline constexpr int kAreaColumn = 2;

// Clears rows 5-20 (inside the frame).
void clear_area();
// Scrolls rows 5-20 up by one line, leaving row 20 blank.
void scroll_area();
// Writes `text` at row 20 from the area's column, or from `col`; answers
// the column just after it. Control bytes are shown as blanks.
int area_put(const std::string& text, int col = kAreaColumn);
// Scrolls and writes a new line at row 20.
int area_line(const std::string& text);

}  // namespace kav
