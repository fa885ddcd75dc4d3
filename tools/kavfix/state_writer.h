// Writing a state installation from its model (state.h): the reference
// kit, the registry and the budget, then the installation around them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "state.h"
#include "table_files.h"

namespace kav::kavfix {

// Called once a table is written, with its file and its row count.
using StateProgress = std::function<void(const std::string& file, uint64_t rows)>;

// The reference kit of the model's competence: its procedures (with the
// rows of their group, subgroup and form of organisation) and the tables
// keyed by them, its CIDs, municipalities and code lists, the demo's rows
// of the other kit tables, and the control rows.
std::vector<TableRows> state_kit_tables(const StateModel& model);

// The procedures of the APAC quotas the kit adds to the model's: the
// leukaemia ones of each phase and line, and two of trastuzumab, one of
// them of the limited kind. APAC principals of a report type of their own,
// continued from month to month, of strategic financing.
std::vector<StateProcedure> quota_procedures(const StateModel& model);

// Whether an establishment bills APAC principals: those budget the quota
// procedures too.
bool bills_apac_principals(const StateModel& model, const StateEstablishment& u);

// The registry tables (S_UPS, S_MNT, S_SRV, S_EMU, S_UPSHA, S_UPSPRF,
// S_EQUIPE, S_PRFIRR, S_FORNEC) with their checksums and indexes; the
// rows of each competence (S_SRV, S_EMU, S_UPSPRF, S_EQUIPE) for the open
// competence and the one before.
Status write_state_registry(const std::string& folder, const StateModel& model,
                            const StateProgress& progress);

// S_IPU: the budget of every establishment for the open competence and
// the one before, one row per budgeted procedure and financing type, with
// its checksum, and its indexes.
Status write_state_budget(const std::string& folder, const StateModel& model,
                          const StateProgress& progress);

// The model's kit, registry, APAC number ranges (S_CFA) and budget, written
// into the folder of an installation being built.
Status write_state_tables(const std::string& folder, const StateModel& model,
                          const StateProgress& progress);

// The installation of a state secretariat in `dir` (as install() builds
// one: nothing reaches `dir` when a step fails; an existing installation
// only with `force`), holding the model's kit, registry and budget.
Status make_state(const std::string& dir, const StateModel& model, bool force,
                  const StateProgress& progress);

}  // namespace kav::kavfix
