// Variable text written inside a box: cut to the room it has, never drawn
// over the box's frame.
#pragma once

#include <string>

#include "platform/screen.h"

namespace kav {

// How a text longer than its room is shortened: cut at its end with a mark,
// or, for a file or folder path, from its middle (its start and its end
// stay readable).
enum class TextFit { kCut, kPath };

// `text` shortened to at most `width` characters, with "..." where it was
// shortened.
std::string fit_text(const std::string& text, int width, TextFit fit = TextFit::kCut);

// Writes `text` from (row, col) up to column `last`, shortened as
// fit_text() does. `last` < 0: up to the column before the first frame
// character right of `col` on that row, else the screen's last column.
// Answers the column just after what was written.
int put_in_box(int row, int col, const std::string& text, Attr attr,
               TextFit fit = TextFit::kCut, int last = -1);

}  // namespace kav
