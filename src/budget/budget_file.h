// Reading a budget file of the budget-programming program: the header
// line, then one record a line, each unscrambled and checked, streamed.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"
#include "budget/budget_record.h"
#include "base/line_reader.h"

namespace kav {

class BudgetFileReader {
 public:
  explicit BudgetFileReader(Scrambling s) : scrambling_(s) {}

  // Opens the file; errno_value() tells why it could not.
  Status Open(const std::string& path);

  // The header line: whether, unscrambled, it begins "FPO", and the
  // version it carries (positions 10-18). A file without any line is not
  // a budget file.
  Status ReadHeader(bool* budget_file, std::string* version);

  enum class Next {
    kRecord,    // *record holds the plain record
    kEnd,       // end of the file, or a record whose check field is blank
    kBadCheck,  // the record's check value differs from its check field
  };
  // The next record (plain, kBudgetRecordWidth characters). A read error
  // is a status; errno_value() tells why.
  Status Read(Next* next, std::string* record);

  // The check value computed for the last record read.
  int check_value() const { return check_value_; }
  // The line number of the last line read (the header is line 1).
  uint64_t line() const { return line_; }
  int errno_value() const { return lines_.errno_value(); }

 private:
  bool NextLine(std::string_view* line);

  Scrambling scrambling_;
  LineReader lines_;
  uint64_t line_ = 0;
  int check_value_ = 0;
  bool ended_ = false;
};

}  // namespace kav
