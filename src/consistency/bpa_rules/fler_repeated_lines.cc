// Lines presented twice: another line of the same establishment,
// competence, sheet and sequence (and, on individual lines, professional
// and CBO). The line in hand is not its own repetition.
#include <cstdint>

#include "consistency/bpa_rules/fler_checks.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kConsolidated("PRD", "PRD_UID + PRD_CMP + PRD_FLH + PRD_SEQ");
const ReferenceIndex kIndividual("BPI",
                                 "BPI_UID + BPI_CMP + BPI_CNSMED + BPI_CBO + BPI_FLH + BPI_SEQ");

// A record other than `own` under `key`; the table keeps its order and
// record.
bool another_record(const ReferenceIndex& index, std::string_view key, uint32_t own) {
  xbase::Table* t = index.table();
  if (t == nullptr) return false;
  TablePosition keep(*t);
  IndexScope lines(index);
  for (lines.seek(key); lines.at_key(key); lines.skip())
    if (t->recno() != own) return true;
  return false;
}

}  // namespace

std::string_view repeated_consolidated_line(const FlerLine& l) {
  if (!l.may_repeat) return "0";
  SearchKey key;
  key.add(l.establishment, 7).add(l.competence, 6).add(l.sheet, 3).add(l.sequence, 2);
  return another_record(kConsolidated, key.view(), l.record) ? "7" : "0";
}

std::string_view repeated_individual_line(const FlerLine& l) {
  if (!l.may_repeat) return "0";
  SearchKey key;
  key.add(l.establishment, 7).add(l.competence, 6).add(l.professional_cns, 15).add(l.cbo, 6);
  key.add(l.sheet, 3).add(l.sequence, 2);
  return another_record(kIndividual, key.view(), l.record) ? "7" : "0";
}

}  // namespace kav
