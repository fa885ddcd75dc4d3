// The trastuzumab quota: the share of the limited procedures in what an
// establishment presents in a competence.
#include <vector>

#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_quotas/quota_run.h"

namespace kav {

namespace {

constexpr std::string_view kFirstMarked = "201103";
constexpr int kLimit = 30;  // percent
constexpr std::string_view kLimited = "0";

// Fills TOTAL, SUB_TOT, PERC and ERRO of the rows of one establishment and
// competence, in the quota's order (the limited procedures first).
void work_out(std::vector<QuotaRow>& rows) {
  int64_t total = 0;
  for (const QuotaRow& r : rows) total += r.qtd;
  int64_t running = 0;
  for (QuotaRow& r : rows) {
    running += r.qtd;
    r.total = total;
    r.sub_tot = running;
    r.perc = percent_text(running, total);
    r.erro = r.group == kLimited && percent_above(running, total, kLimit) ? "S" : "N";
  }
}

}  // namespace

Status trastuzumab_quota(const QuotaPhase& phase) {
  return run_quota(Quota::kTrastuzumab, phase,
                   {"FASE 2c/8- CONSISTENCIA APAC TRASTUZUMABE",
                    "FASE 2e/8- CONSISTENCIA APAC TRASTUZUMABE", work_out, [&](const QuotaRow& r) {
                      // Only a limited row over the limit marks its APAC: the running
                      // share of the other rows, which follow, climbs to 100.
                      if (r.erro != "S" || r.mvm != phase.open_competence || r.cmp < kFirstMarked)
                        return Status::Ok();
                      return mark_apac(r, phase.open_competence, "APA_ADVTZM", "1");
                    }});
}

}  // namespace kav
