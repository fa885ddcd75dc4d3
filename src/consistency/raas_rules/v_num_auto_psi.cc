#include "consistency/raas_rules/v_num_auto_psi.h"

#include <cstdint>

#include "base/begins_with.h"
#include "base/trim.h"
#include "intake/validators/apac_numbers.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/text_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kProcedures("PA", "PA_CMP + PA_ID");

// PA_EXIGAUT of the procedure in the competence ("" when not catalogued).
std::string needs_authorization(std::string_view competence, std::string_view procedure) {
  SearchKey key;
  key.add(competence, 6).add(procedure, 9);
  IndexScope pa(kProcedures);
  return pa.seek_exact(key.view()) ? rtrim(pa.field("PA_EXIGAUT")) : std::string();
}

bool well_formed(std::string_view number, std::string_view competence) {
  if (number.size() != 13 || !EH_NUMERICO(number)) return false;
  if (number[4] != '2' || begins_with(number, "99")) return false;
  if (competence.size() < 4 || number.substr(2, 2) > competence.substr(2, 2)) return false;
  uint64_t value = 0;
  for (const char c : number) value = value * 10 + static_cast<uint64_t>(c - '0');
  if (CALCDIG(value) != number[12]) return false;
  return !in_processed_range(ProcessedRanges::kApac, number.substr(0, 12));
}

}  // namespace

bool V_NUM_AUTO_PSI(std::string_view number, std::string_view competence,
                    std::string_view procedure) {
  const std::string need = needs_authorization(competence, procedure);
  const std::string given = rtrim(number);
  if (is_blank_or_zero(given)) return need != "S";
  return need != "N" && well_formed(given, competence);
}

}  // namespace kav
