// The step log of the closing run: one row of S_ENCERR per movement with
// the start, end and elapsed time of the whole run and of each stage.
#pragma once

#include <string>

namespace kav {

// stage "INICIAR": blanks the movement's row and stores the kit and
// program versions. Stages "TOTAL", "CONSISTENCIA", "BACKUP", "VALORACAO",
// "REMESSA": moment "INICIO" stores the current date and time as the
// stage's start, any other moment its end and the elapsed time (blank when
// the stage has no start). The row is created on first use; the caller's
// selected table stays selected. False (reported) when the log cannot be
// opened; an unknown stage is a programming error that ends the program.
bool ATUALIZA_ENCERR(const std::string& stage, const std::string& moment);

}  // namespace kav
