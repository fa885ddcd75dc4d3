// The APACs of one establishment in a movement, each printed by S05700B,
// written into the report its caller opened with OPTA_SAIDA.
#pragma once

#include <string>

namespace kav {

// Which APACs: the establishment's in the movement (the open one when
// blank), only those of a competence and, within it, of one number when
// given.
struct ApacSelection {
  std::string unit;
  std::string competence;
  std::string number;
  std::string movement;
};

// Prints the selected APACs in competence and number order, titled
// "Situacao de Producao de APAC" while the movement is open and "Sintese
// da Producao de APAC" once valued; with `only_errors`, only the APACs
// with a finding and, of them, the lines with an error. A selection
// without any APAC prints "NENHUM APAC NESTE PROCESSAMENTO PARA A UNIDADE
// " + unit. Answers true when the operator pressed Esc: the report has been
// ended and the caller stops.
bool S057000(bool only_errors, const ApacSelection& which);

}  // namespace kav
