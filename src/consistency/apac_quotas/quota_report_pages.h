// What the two quota reports share: the walk over a quota table, the pages
// of an establishment (a new one starts a new page; a new competence or
// group continues on the page while fewer than 50 lines are used) and the
// columns every row line begins with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "consistency/apac_quotas/quota_reports.h"
#include "consistency/apac_quotas/quota_tables.h"

namespace kav {

struct RunReportLayout {
  Quota quota;
  const char* choose;     // asks for the output
  const char* file;       // default file name
  const char* refused;    // told when the operator gives up the output
  const char* page_code;  // of the page header
  const char* title;
  const char* quantity;       // before the competence and its total
  const char* first_columns;  // column headings on the report's first page
  const char* columns;        // on the later pages
  // The rest of a row's line after its percentage: further figures and the
  // limit passed.
  std::function<std::string(const QuotaRow&)> line_end;
  // The banner over the rows of a row's group; null for none.
  std::function<const char*(const QuotaRow&)> banner;
  std::vector<const char*> closing;  // the lines at the report's end
};

RunReport print_quota_report(const RunReportLayout& layout);

// A figure right-aligned in 6 positions.
std::string figure(int64_t n);

}  // namespace kav
