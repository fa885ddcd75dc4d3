// The production situation of one establishment in the open movement,
// written into the report its caller opened with OPTA_SAIDA: the BPA-C
// lines sheet by sheet, then the BPA-I lines by professional, each with the
// occurrence texts of its flags.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// Writes the situation of `unit` on pages headed with `title` and the
// establishment; with `only_errors`, only the lines with an error. A unit
// without a line of the movement gets "*** NENHUM BOLETIM DE PRODUCAO PARA
// A UNIDADE " + unit + "***"; one whose lines are all free of errors gets
// nothing in the only-errors listing. Answers true when the operator
// pressed Esc: the report has been ended and the caller stops.
bool S05070A(bool only_errors, std::string_view unit, const std::string& title);

}  // namespace kav
