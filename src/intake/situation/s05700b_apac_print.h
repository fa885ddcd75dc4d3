// The print of one APAC with its procedure lines, written into the report
// its caller opened with OPTA_SAIDA: the APAC block (authorisation, patient,
// the fields of its kind of care, professionals, header findings), then its
// lines with the occurrence texts of their flags and the sub-totals.
#pragma once

#include <string>

namespace kav {

// How a print ended: "TERMINOU", "ESC" (the operator escaped; the report
// has been ended) or "SEMCOBRANCA" (the APAC has no procedure line).
enum class ApacPrintEnd { kFinished, kEscaped, kNoCharges };

// What goes on from one APAC print to the next within one report.
struct ApacPrintRun {
  std::string title;         // of the page headers
  bool only_errors = false;  // lines without an error are left out
  std::string unit;          // of the last page printed ("": none yet)
};

// Prints the current record of APA, each APAC from a new page. A page
// break inside the lines repeats the header and the APAC's number. The
// tables' orders and records are left as they were.
ApacPrintEnd S05700B(ApacPrintRun& run);

// Whether the current record of APA has a finding: a header code other
// than the import's "not consistent" mark, or a procedure line with an
// error.
bool apac_has_errors();

}  // namespace kav
