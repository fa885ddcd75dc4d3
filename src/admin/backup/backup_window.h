// The framed window of the backup and the restore (rows 6-20, columns
// 1-42): a title, and a line per file at its foot that scrolls up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace kav {

class BackupWindow {
 public:
  // Saves the region, clears it and draws a double frame; the title goes
  // on row 6, centred in 41 columns.
  explicit BackupWindow(const std::string& title = "");
  // Puts the region back.
  ~BackupWindow();
  BackupWindow(const BackupWindow&) = delete;
  BackupWindow& operator=(const BackupWindow&) = delete;

  // The file at hand, right-aligned in 14 characters at row 19.
  void Name(const std::string& name);
  // The file's line, "<name> <verb><percentage>%", then rows 7-19 one up.
  void Done(const std::string& name, const std::string& verb, double percent, int width);

 private:
  Region saved_;
};

// A percentage with two decimals and a decimal comma, right-aligned in
// `width`: 12.5 is "12,50".
std::string percent_text(double percent, int width);

}  // namespace kav
