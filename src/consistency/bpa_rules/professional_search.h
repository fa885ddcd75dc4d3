// A professional in the registry's rows of professionals (UPSPRF), looked
// up by establishment and occupation, by team (sequence and area) or by
// national team identifier (INE). A professional missing from the
// competence is looked up in the following ones, as far as the open
// competence.
#pragma once

#include <string>
#include <string_view>

namespace kav {

enum class ProfessionalSearch {
  kByEstablishment,  // competence, establishment, CBO, CNS; at most 6 later competences
  kByTeam,           // in the establishment's team, else in the team anywhere
  kByIne,            // in the establishment's INE, else in the INE anywhere
};

struct ProfessionalProbe {
  std::string_view competence;
  std::string_view establishment;
  std::string_view cns;
  std::string_view cbo;
  std::string_view group;  // the team (sequence 8 + area 4) or the INE (10)
  std::string_view date;   // blank: no date test
};

struct ProfessionalFinding {
  // '0' registered; 'C' not found; 'Y' the date lies outside every row of
  // the professional; 'T' listed as irregular (PRFIRR) for the establishment
  // where the rows were found.
  char code = '0';
  // The competence whose rows decided (the last one tried when not found).
  std::string competence;
};

ProfessionalFinding search_professional(ProfessionalSearch how, const ProfessionalProbe& probe);

}  // namespace kav
