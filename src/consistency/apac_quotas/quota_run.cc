#include "consistency/apac_quotas/quota_run.h"

#include "consistency/apac_quotas/quota_collection.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kApacsByMovement("APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM");

}  // namespace

Status run_quota(Quota q, const QuotaPhase& phase, const QuotaSteps& steps) {
  const auto told = [&phase](const char* title) {
    return [&phase, title](uint64_t done, uint64_t total) {
      if (phase.progress) phase.progress(title, done, total);
    };
  };
  // Each step is told as it begins, whether or not it finds work.
  told(steps.collect_title)(0, 0);
  KAV_RETURN_IF_ERROR(add_earlier_movements(q, phase.open_competence, told(steps.collect_title)));
  xbase::Table* t = nullptr;
  KAV_RETURN_IF_ERROR(open_run_table(quota_table(q), &t));
  const auto visit = [&](std::vector<QuotaRow>& rows) {
    steps.work_out(rows);
    for (const QuotaRow& r : rows) {
      KAV_RETURN_IF_ERROR(write_quota_results(q, *t, r));
      KAV_RETURN_IF_ERROR(steps.mark(r));
    }
    return Status::Ok();
  };
  told(steps.work_title)(0, 0);
  return for_each_quota_group(q, *t, visit, told(steps.work_title));
}

Status mark_apac(const QuotaRow& row, std::string_view open_competence, std::string_view field,
                 std::string_view mark) {
  xbase::Table* apa = open_reference("APA");
  if (apa == nullptr) return Status::IoError("tabela APA nao abriu");
  TablePosition keep(*apa);
  {
    IndexScope apacs(kApacsByMovement);
    SearchKey key;
    key.add(open_competence, 6).add(row.uid, 7).add(row.cmp, 6).add(row.apac, 13);
    if (apacs.seek_exact(key.view())) KAV_RETURN_IF_ERROR(put_value(*apa, field, mark));
  }
  return keep.Restore();
}

}  // namespace kav
