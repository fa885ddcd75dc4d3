// The budget of a state installation, written as the budget import leaves
// it: the rows of the budget file, each with its checksum.
#include <memory>

#include "budget_files.h"
#include "state_table_writer.h"
#include "state_writer.h"

namespace kav::kavfix {

Status write_state_budget(const std::string& folder, const StateModel& m,
                          const StateProgress& progress) {
  std::unique_ptr<StateTableWriter> w;
  KAV_RETURN_IF_ERROR(StateTableWriter::Create(
      folder, "IPU",
      "IPU_UID, IPU_CMP, IPU_PA, IPU_TPFIN, IPU_NAPU, IPU_QT_O, IPU_VU_O, IPU_VL_O, IPU_QT_P, "
      "IPU_VL_P, IPU_QT_A, IPU_VL_A, IPU_VLAEST, IPU_VLPEST, IPU_VLOE, IPU_VL_J, IPU_ZEMBRA",
      &w));
  std::vector<std::vector<std::string>> financings;
  for (const StateProcedure& p : m.procedures) financings.push_back(budget_financings(p));
  const std::vector<StateProcedure> quota = quota_procedures(m);
  const auto add = [&](const StateEstablishment& u, const std::string& c,
                       const StateProcedure& proc, int64_t quantity, const std::string& type) {
    return w->Add({u.cnes, c, proc.code, type, "4", std::to_string(quantity),
                   cents_text(proc.value_cents), cents_text(quantity * proc.value_cents), "0", "0",
                   "0", "0", "0", "0", "0", "0", "S"});
  };
  for (const std::string& c : {m.previous, m.options.competence}) {
    for (size_t e = 0; e < m.establishments.size(); ++e) {
      const StateEstablishment& u = m.establishments[e];
      for (const uint32_t p : u.budget)
        for (const std::string& type : financings[p])
          KAV_RETURN_IF_ERROR(add(u, c, m.procedures[p], budget_quantity(e, p), type));
      // The quota procedures, at the establishments that present APACs.
      if (!bills_apac_principals(m, u)) continue;
      for (size_t q = 0; q < quota.size(); ++q)
        for (const std::string& type : budget_financings(quota[q]))
          KAV_RETURN_IF_ERROR(
              add(u, c, quota[q], budget_quantity(e, uint32_t(m.procedures.size() + q)), type));
    }
  }
  KAV_RETURN_IF_ERROR(w->Finish());
  if (progress) progress(w->file(), w->rows());
  return Status::Ok();
}

}  // namespace kav::kavfix
