// Reconciliation of the value table (S_VPA) with the procedure catalogue
// (S_PA) for the open competence, with its report "RVPAXPA": rows of
// procedures the catalogue lacks are deleted, values and financing are
// brought in line with the catalogue, rows without a manager become the
// secretariat's local rows, and procedures without a value row get one.
#pragma once

namespace kav {

enum class Reconciliation {
  kDone,       // the table was reconciled and the report written
  kRefused,    // nothing to reconcile, or a table or the output could not be opened
  kAbandoned,  // the operator left with Esc (output choice or during the walk)
};

Reconciliation S00VPAPA();

}  // namespace kav
