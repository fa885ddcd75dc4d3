// Reading a budget file of the budget-programming program: the header
// line, then one record a line, each unscrambled and checked, streamed. A
// line longer than the record width is a reading error that names it.
#pragma once

#include <cstdint>
#include <string>

#include "base/line_reader.h"
#include "base/status.h"
#include "budget/budget_record.h"

namespace kav {

class BudgetFileReader {
 public:
  explicit BudgetFileReader(Scrambling s) : scrambling_(s), lines_(kBudgetLineWidth) {}

  // Opens the file.
  Status Open(const std::string& path);

  // The header line: whether, unscrambled, it begins "FPO", and the
  // version it carries (positions 10-18). A file without any line is not
  // a budget file.
  Status ReadHeader(bool* budget_file, std::string* version);

  enum class Next {
    kRecord,    // *record holds the plain record
    kEnd,       // end of the file, a record whose check field is blank, or
                // a line of blanks or the end-of-file mark
    kBadCheck,  // the record's check value differs from its check field
    kCut,       // a line shorter than a record: the file was cut inside it
  };
  // The next record (plain, kBudgetRecordWidth characters; a cut one
  // padded with blanks). A read error is a status.
  // Nothing follows an end or a cut record.
  Status Read(Next* next, std::string* record);

  // The check value computed for the last record read.
  int check_value() const { return check_value_; }
  // The line number of the last line read (the header is line 1).
  uint64_t line() const { return line_; }
  // Why the reading stopped short: a system error or a line past the limit.
  const Status& status() const { return lines_.status(); }

 private:
  bool NextLine(std::string_view* line);

  Scrambling scrambling_;
  LineReader lines_;
  uint64_t line_ = 0;
  int check_value_ = 0;
  bool ended_ = false;
};

}  // namespace kav
