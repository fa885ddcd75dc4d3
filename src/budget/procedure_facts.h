// What the budget needs of the procedure catalogue (PA): whether a
// procedure exists in a competence, its total value and its financing
// code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

struct ProcedureFacts {
  int64_t total_cents = 0;  // PA_TOTAL
  std::string financing;    // PA_CTF
};

// The procedure (9 digits) of `competence` in PA; false when there is none
// (or PA cannot be opened). `out` may be null.
bool find_procedure(std::string_view procedure, std::string_view competence,
                    ProcedureFacts* out = nullptr);

// The procedure exists in PA for the competence.
bool F_RE1(std::string_view procedure, std::string_view competence);

}  // namespace kav
