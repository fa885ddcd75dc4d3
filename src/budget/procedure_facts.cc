#include "budget/procedure_facts.h"

#include "base/money.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {
constexpr ReferenceIndex kProcedures{"PA", "PA_CMP + PA_ID"};
}

bool find_procedure(std::string_view procedure, std::string_view competence, ProcedureFacts* out) {
  IndexScope scope(kProcedures);
  SearchKey key;
  key.add(competence, 6).add(procedure, 9);
  if (!scope.seek_exact(key.view())) return false;
  if (out != nullptr) {
    if (!parse_money(scope.field("PA_TOTAL"), &out->total_cents).ok()) out->total_cents = 0;
    out->financing = std::string(scope.field("PA_CTF"));
  }
  return true;
}

bool F_RE1(std::string_view procedure, std::string_view competence) {
  return find_procedure(procedure, competence);
}

}  // namespace kav
