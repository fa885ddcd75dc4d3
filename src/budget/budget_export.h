// The export of the budget, read back by the budget-programming program:
// one line per budget row of a competence read from a budget file, for
// the chosen establishments; after the gross value, with the presented and
// approved production and a header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"

namespace kav {

struct BudgetExport {
  std::string path;        // the file written
  std::string competence;  // of the rows exported
  // Gross value computed: a header line, and the production and the check
  // field in every line (142 characters, else 62).
  bool with_production = false;
  std::string open_competence;  // for the header
  std::string program_version;  // for the header
  std::function<bool(std::string_view establishment)> chosen;
};

// The header line of an export with production.
std::string budget_export_header(std::string_view open_competence, std::string_view version);

// Writes the export from IPU (opened when needed) in its order of
// competence, establishment, financing type and procedure; a blank
// financing type is derived from the procedure's financing. The file is
// written under a temporary name and put in place only when complete.
// *records gets the lines written after the header; *created tells whether
// the file could be created at all.
Status write_budget_export(const BudgetExport& e, uint64_t* records, bool* created);

}  // namespace kav
