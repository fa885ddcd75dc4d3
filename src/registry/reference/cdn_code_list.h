// The code lists of the national tables: the items of one group of S_CDN
// with their descriptions.
#pragma once

#include <string>

namespace kav {

// Shows group `group` under the title "TABELAS NACIONAIS - " + `entry`.
// Typing a digit opens a code field of `code_width` characters and puts
// the list on the first item not below it. The elective APAC ranges (group
// "56") are shown with their own headings and notice.
void show_code_list(const std::string& entry, const std::string& group, int code_width);

}  // namespace kav
