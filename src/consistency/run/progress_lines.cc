#include "consistency/run/progress_lines.h"

#include <algorithm>
#include <cstdio>

#include "base/trim.h"
#include "platform/screen.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr int kTitleRow = 19, kTitleCol = 10, kPercentCol = 45;
constexpr int kRecordRow = 18, kRecordCol = 5;
constexpr int kLastCol = 78;

void clear_from(int row, int col) {
  screen().fill(row, col, row, kLastCol, ' ', current_scheme().normal);
}

}  // namespace

std::string step_notice(const std::string& title) {
  const size_t dash = title.find('-');
  return trim(dash == std::string::npos ? title : title.substr(dash + 1));
}

void ProgressLines::Step(const std::string& title) {
  MENSAGEM(AVISE, "A G U A R D E  ...  " + step_notice(title) + "  ...  A G U A R D E");
  title_ = title;
  hundredths_ = -1;
  record_.clear();
  clear_from(kRecordRow, 1);
  clear_from(kTitleRow, 1);
  screen().put(kTitleRow, kTitleCol, title_, current_scheme().normal);
  Advance(0, 0, "");
}

void ProgressLines::Advance(uint64_t done, uint64_t total, const std::string& record) {
  const int64_t hundredths = total == 0 ? 0 : int64_t(std::min(done, total) * 10000 / total);
  if (hundredths == hundredths_) return;
  hundredths_ = hundredths;
  record_ = record;
  Show();
}

void ProgressLines::Complete() {
  if (title_.empty()) return;
  hundredths_ = 10000;
  Show();
}

void ProgressLines::Show() {
  char percent[16];
  std::snprintf(percent, sizeof percent, "%6.2f%%", double(hundredths_) / 100.0);
  // A title longer than the percentage's column keeps its words whole.
  const int col = std::max<int>(kPercentCol, kTitleCol + int(title_.size()) + 1);
  const Attr normal = current_scheme().normal;
  screen().put(kTitleRow, col, percent, normal);
  clear_from(kRecordRow, 1);
  screen().put(kRecordRow, kRecordCol, record_.substr(0, kLastCol - kRecordCol + 1), normal);
  shell().console->refresh();
}

}  // namespace kav
