// Page headers of the reports, written to the open report.
#pragma once

#include <string>

namespace kav {

// The open competence "YYYYMM" (the control record when the header data is
// configured, else the one the last screen header showed).
std::string open_competence();
// "MMM/YYYY" of the open competence, as report titles show it.
std::string competence_label();

// Starts a page of an 80-column report: a form feed, line 0 left empty and
// four header lines (versions, secretariat and screen code, date, title and
// time, a rule of asterisks).
void CABEC_R(const std::string& code, const std::string& title);

// What a management report's definition gives its header.
struct ManagementHeader {
  std::string code;         // report code, after "ZAV/TELVORA/"
  std::string header_line;  // the definition's header line: its length sets the width
  std::string title;
};

// Starts a page of a management report of width max(80, header line):
// page number and version, secretariat and code, date, title and time, a
// rule; with `columns`, that heading and another rule.
void CABEC_GER(const ManagementHeader& def, const std::string& columns, int page);

}  // namespace kav
