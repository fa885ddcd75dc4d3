// The APAC principals under a quota: the chronic myeloid leukaemia (LMC)
// procedures with their phase and treatment line, and the trastuzumab
// procedures with the limited ones among them.
#pragma once

#include <string_view>

namespace kav {

struct LmcProcedure {
  std::string_view id;  // 9 digits
  char phase;           // 'T' transformation, 'B' blastic, 'C' chronic
  char line;            // treatment line '1', '2', '3'
};

// The LMC procedure `procedure` (its first 9 digits), or null.
const LmcProcedure* lmc_procedure(std::string_view procedure);

// CRITICO of a trastuzumab procedure (its first 9 digits): '0' for a
// limited one, '1' for another; '\0' when it is not one.
char trastuzumab_critico(std::string_view procedure);

}  // namespace kav
