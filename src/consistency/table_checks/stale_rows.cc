// Rows the run clears away: payment differences and occupations of old
// movements, and occupations of the open competence that no establishment
// or domain table backs, or that repeat one kept.
#include <string>
#include <unordered_map>

#include "consistency/table_checks/table_checks.h"
#include "consistency/table_checks/table_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kPaymentDifferences("DPG", "DPG_MVM + DPG_UID");
const ReferenceIndex kOccupations("EMU", "EMU_UID + EMU_CMP + EMU_EMA");

// The domain group of the occupations (CBO).
constexpr std::string_view kOccupationGroup = "50";

// The establishment and occupation answers of the walk: the rows come
// establishment by establishment, and few occupations are met.
class OccupationBacking {
 public:
  bool backed(const xbase::Table& t) {
    return establishments_.known(raw_field(t, "EMU_UID")) &&
           occupation_known(raw_field(t, "EMU_EMA"));
  }

 private:
  bool occupation_known(std::string_view occupation) {
    const std::string k(occupation);
    auto at = occupations_.find(k);
    if (at == occupations_.end())
      at = occupations_.emplace(k, CDN_has(kOccupationGroup, occupation)).first;
    return at->second;
  }

  EstablishmentMemo establishments_;
  std::unordered_map<std::string, bool> occupations_;
};

}  // namespace

Status payment_difference_phase(const TableChecks& checks) {
  if (checks.step) checks.step("FASE 5/8 - VERIFICANDO DPG");
  return walk_index(
      kPaymentDifferences, "", [](xbase::Table& t, std::string_view) { return t.Delete(); },
      &checks, kFirstKeptMovement);
}

Status occupation_phase(const TableChecks& checks) {
  if (checks.step) checks.step("FASE 6/8 - VERIFICANDO CBO");
  OccupationBacking backing;
  Repeats kept;
  return walk_index(
      kOccupations, "",
      [&](xbase::Table& t, std::string_view key) {
        const std::string_view competence = raw_field(t, "EMU_CMP");
        if (competence < kFirstKeptMovement) return t.Delete();
        if (competence != checks.open_competence) return Status::Ok();
        if (!backing.backed(t) || kept.met(key)) return t.Delete();
        kept.keep(key);
        return Status::Ok();
      },
      &checks);
}

}  // namespace kav
