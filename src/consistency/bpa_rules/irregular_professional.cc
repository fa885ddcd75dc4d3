#include "consistency/bpa_rules/irregular_professional.h"

#include "intake/validators/competence_dates.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kIrregular("PRFIRR", "PRF_MVM+PRF_CNES+PRF_CNS");

}  // namespace

bool irregular_professional(std::string_view establishment, std::string_view professional_cns) {
  SearchKey key;
  key.add(current_competence(), 6).add(establishment, 7).add(professional_cns, 15);
  return reference_has(kIrregular, key.view());
}

}  // namespace kav
