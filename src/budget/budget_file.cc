#include "budget/budget_file.h"

#include "base/trim.h"
#include "base/val.h"
#include "budget/input_file.h"

namespace kav {

Status BudgetFileReader::Open(const std::string& path) { return lines_.Open(path); }

// The position shift can write a line-feed byte inside a record, so its
// files are read by the record width; the substitution never does, and
// its files are read by lines.
bool BudgetFileReader::NextLine(std::string_view* line) {
  if (scrambling_ == Scrambling::kShift) return lines_.NextFixed(kBudgetLineWidth, line);
  return lines_.Next(line);
}

Status BudgetFileReader::ReadHeader(bool* budget_file, std::string* version) {
  std::string_view line;
  *budget_file = false;
  version->clear();
  if (!NextLine(&line)) return lines_.status();
  ++line_;
  const std::string head = unscramble(scrambling_, line.substr(0, kBudgetHeaderField));
  *budget_file = head.compare(0, 3, "FPO") == 0;
  if (head.size() > 9) *version = head.substr(9, 9);
  return Status::Ok();
}

Status BudgetFileReader::Read(Next* next, std::string* record) {
  std::string_view line;
  *next = Next::kEnd;
  if (ended_) return Status::Ok();
  if (!NextLine(&line)) {
    ended_ = true;
    return lines_.status();
  }
  ++line_;
  *record = unscramble_budget_record(scrambling_, line);
  if (line.size() < kBudgetLineWidth && !is_end_mark(line)) {
    ended_ = true;
    *next = Next::kCut;
    return Status::Ok();
  }
  const std::string_view check = budget_field(*record, BudgetField::kCheck);
  if (is_blank(check)) {
    ended_ = true;
    return Status::Ok();
  }
  check_value_ = budget_check_value(*record);
  *next = val_int(check) == check_value_ ? Next::kRecord : Next::kBadCheck;
  return Status::Ok();
}

}  // namespace kav
