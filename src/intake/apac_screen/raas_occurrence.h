// The line of a RAAS verification finding in the import's occurrence
// report.
#pragma once

#include <string>
#include <string_view>

#include "intake/raas_import/raas_verification.h"

namespace kav {

inline constexpr std::string_view kRaasOccurrenceColumns =
    "ESTAB.  COMPET.  DT.INICIO  CNS PACIENTE    NOME DO PACIENTE               OCORRENCIA";

// CNES, the header's competence as MM/AAAA, the start as DD/MM/AAAA, the
// patient's CNS, name and CPF, and the text, a blank between each.
std::string raas_occurrence_line(const RaasFinding& f, std::string_view competence);

}  // namespace kav
