// The occurrence report of an import's verification: opened at the first
// occurrence (the notice that lines will be rejected and the operator's
// choice of output), one line per occurrence, and the count of irregular
// lines that the confirmation notice gives.
#pragma once

#include <cstdint>
#include <string>

namespace kav {

struct OccurrenceReportForm {
  std::string report_name;  // the output's default name, e.g. "RIMPORTA"
  std::string code;         // the page header's code, e.g. "0302"
  std::string title;
  std::string file_line;  // the line under the header on every page
  std::string columns;    // the column heading
};

class ImportOccurrences {
 public:
  explicit ImportOccurrences(OccurrenceReportForm form) : form_(std::move(form)) {}
  ~ImportOccurrences();
  ImportOccurrences(const ImportOccurrences&) = delete;
  ImportOccurrences& operator=(const ImportOccurrences&) = delete;

  // Counts one irregular line and prints it; the first one warns and opens
  // the report first (FPREPREL). False when the operator refused the
  // output: the import is abandoned.
  bool F_LISTREL(const std::string& line);

  uint64_t irregular() const { return irregular_; }
  // Ends the report (printing it when it went to a printer); true when
  // there was none or it was written.
  bool Close();

 private:
  bool FPREPREL();
  void Page();

  OccurrenceReportForm form_;
  uint64_t irregular_ = 0;
  bool open_ = false;
};

// Esc pressed during a verification: "DESEJA ABANDONAR A IMPORTACAO";
// true when the operator abandons.
bool abandon_wanted();

}  // namespace kav
