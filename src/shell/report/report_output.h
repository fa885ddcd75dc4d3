// Where a report goes: the operator's choice of printer or file before it,
// its end (and printing) after it, and its cancellation with Esc.
#pragma once

#include <string>

namespace kav {

inline constexpr const char* kSpoolFile = "S_SPOOL.TMP";

// ESCOLHER: asks for the output of the report whose default file name is
// `default_name` (prefix letter + name) and opens it; false when the
// operator gives up or the output cannot be opened. While the closing run
// is unattended the file `default_name` + "." + month is taken at once.
// FECHAR: writes the closing lines, closes the report and prints it when
// it went to a printer; false when the report could not be written or
// printed (the message has been shown).
enum class OutputStep { ESCOLHER, FECHAR };
using enum OutputStep;  // OPTA_SAIDA(FECHAR)

bool OPTA_SAIDA(OutputStep step, const std::string& default_name = "");

// The operator's choice of printer ("PRN" the default one), saved as CIMP;
// "" when cancelled or when there is none. Sets MAXLINPAG to the chosen
// printer's condensed page.
std::string ESCOLHEIMP();

// Between the lines of a report: true when the operator pressed Esc, after
// the report has been ended with the cancellation notice.
bool FTECLA_ESC();

// Whether `name` may be a report file of the program folder.
bool FILEVALID(const std::string& name);

}  // namespace kav
