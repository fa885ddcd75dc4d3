// The steps of the registry phase, each one pass over its table in one of
// its catalog orders.
#pragma once

#include "base/status.h"
#include "consistency/table_checks/table_checks.h"

namespace kav {

// UPS: checksums, maintainers and municipalities named, repeated codes
// deleted, the table packed.
Status check_establishments(const TableChecks& checks);
// UPSPRF of the open competence: checksums, repeats deleted.
Status check_professionals(const TableChecks& checks);
// EMU and SRV of each establishment in the open competence: checksums.
Status check_occupations(const TableChecks& checks);
Status check_services(const TableChecks& checks);
// EQUIPE of the open competence: checksums, repeats deleted.
Status check_teams(const TableChecks& checks);
// MNT: maintainers no establishment names deleted, checksums,
// municipalities, repeats deleted, the table packed.
Status check_maintainers(const TableChecks& checks);
// IPU of the open competence: rows the valuation cannot use deleted,
// repeats told.
Status check_budget(const TableChecks& checks);
// VPA of the open competence: repeated values told.
Status check_values(const TableChecks& checks);
// UPSHA: checksums.
Status check_habilitations(const TableChecks& checks);

}  // namespace kav
