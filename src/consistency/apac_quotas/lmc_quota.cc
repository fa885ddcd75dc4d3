// The LMC quota: the share of each phase and of the second treatment line
// in what an establishment presents in a competence.
#include <vector>

#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_quotas/quota_run.h"

namespace kav {

namespace {

constexpr std::string_view kFirstMarked = "201103";
// A total up to this is never marked.
constexpr int64_t kMarkedAbove = 20;
constexpr int kPhaseT = 20, kPhaseB = 5, kLine2 = 15;  // limits, in percent

// Fills TOTAL, SUB_TOT, PERC, STOT_2L, PERC_2L, ERROF and ERROL of the rows
// of one establishment and competence, in the quota's order. The line-2
// figures run over the line-2 rows only and stay 0 on the others.
void work_out(std::vector<QuotaRow>& rows, std::string_view open_competence) {
  int64_t total = 0;
  for (const QuotaRow& r : rows) total += r.qtd;
  int64_t in_phase = 0, in_line2 = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    QuotaRow& r = rows[i];
    if (i == 0 || r.group != rows[i - 1].group) in_phase = 0;
    const bool line2 = r.linha == "2";
    in_phase += r.qtd;
    if (line2) in_line2 += r.qtd;
    r.total = total;
    r.sub_tot = in_phase;
    r.perc = percent_text(in_phase, total);
    r.stot_2l = line2 ? in_line2 : 0;
    r.perc_2l = percent_text(r.stot_2l, total);
    const bool judged = r.mvm == open_competence && total > kMarkedAbove && r.cmp >= kFirstMarked;
    const bool phase = (r.group == "T" && percent_above(in_phase, total, kPhaseT)) ||
                       (r.group == "B" && percent_above(in_phase, total, kPhaseB));
    r.errof = judged && phase ? "*" : "";
    r.errol = judged && percent_above(r.stot_2l, total, kLine2) ? "*" : "";
  }
}

// APA_ADVLMC of a marked row: "1" phase, "2" line, "3" both.
std::string_view advisory(const QuotaRow& r) {
  if (r.errof.empty()) return "2";
  return r.errol.empty() ? "1" : "3";
}

}  // namespace

Status lmc_quota(const QuotaPhase& phase) {
  return run_quota(Quota::kLmc, phase,
                   {"FASE 2b/8- CONSISTENCIA APAC LMC", "FASE 2c/8- CONSISTENCIA APAC LMC",
                    [&](std::vector<QuotaRow>& rows) { work_out(rows, phase.open_competence); },
                    [&](const QuotaRow& r) {
                      if (r.errof.empty() && r.errol.empty()) return Status::Ok();
                      return mark_apac(r, phase.open_competence, "APA_ADVLMC", advisory(r));
                    }});
}

}  // namespace kav
