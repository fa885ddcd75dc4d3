// The detail pages of the occurrence report: each establishment and kind
// of record on pages of its own, under the column heading of the kind,
// and the two lines of a duplicate pair under the finding that names it.
#pragma once

#include <string>

#include "consistency/register/r0350_occurrence_report.h"
#include "xbase/table.h"

namespace kav {

// The report's page header, after the rest of the page in hand has been
// filled with blank lines.
void start_occurrence_page();

class OccurrenceDetailPages {
 public:
  struct Finding;  // a row of CONSISTE as read

  explicit OccurrenceDetailPages(const OccurrenceReportScope& scope) : scope_(scope) {}

  // Writes the current row of CONSISTE.
  void finding(const xbase::Table& consiste);

 private:
  void page(const Finding& f);
  void pair_line(const Finding& f);

  const OccurrenceReportScope& scope_;
  std::string uid_, name_;  // establishment of the pages in hand
  char tipo_ = 0;           // kind of record of the pages in hand
  bool first_page_ = true;  // no detail page written yet
  std::string pair_next_;   // code of the pair row expected next, if any
};

}  // namespace kav
