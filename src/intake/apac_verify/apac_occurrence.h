// One occurrence of the APAC verification: its text, whether it drops the
// APAC from the writing, what identifies the APAC, and its line of the
// occurrence report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

struct ApacOccurrence {
  std::string text;
  bool rejects = true;  // false for an occurrence that is only listed
  std::string cnes, unit, number, patient;
  uint32_t line = 0;  // the file line of the record it is about
};

// The column heading of the occurrence report.
inline constexpr std::string_view kApacOccurrenceColumns =
    "ESTAB.   COMPET.  NUMERO APAC    NOME DO PACIENTE               OCORRENCIA";

// The report line of `o` for a file of header competence `competence`
// (AAAAMM), to be printed from column 1: the CNES at column 3, the
// competence as MM/AAAA at 12, the APAC number at 21, the patient's name
// at 36 and the text at 67. File bytes come out printable.
std::string apac_occurrence_line(const ApacOccurrence& o, std::string_view competence);

}  // namespace kav
