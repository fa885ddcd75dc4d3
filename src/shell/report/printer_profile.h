// Printer profiles of CONFIMP.DBF: the selected profile's control
// sequences (condensed print, normal print, reset), loaded at start and
// changed from the Operador menu.
#pragma once

#include <string>

namespace kav {

inline constexpr const char* kPrinterProfilesFile = "CONFIMP.DBF";

// CARREGAR loads the marked profile (marking the first when none is);
// GERENCIAR lets the operator choose another; both answer "".
// COMPRIMIR, DESCOMPRIMIR and RESET answer the loaded condensed, normal and
// reset sequences.
enum class PrinterRequest { CARREGAR, GERENCIAR, COMPRIMIR, DESCOMPRIMIR, RESET };
using enum PrinterRequest;  // IMPGER(COMPRIMIR)

std::string IMPGER(PrinterRequest request);

}  // namespace kav
