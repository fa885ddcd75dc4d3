// The reports of the APAC quotas: every row of CRIT_LMC (R0350LMC) or
// CRIT_TRASTUZUMABE (R0350_TRASTUZUMABE) per establishment and competence,
// in the quota's order, with the running shares and the limits passed.
// Offered only when the table has a row.
#pragma once

namespace kav {

enum class QuotaReport {
  kNothing,  // no row: nothing offered
  kPrinted,
  kRefused,    // the operator gave up the output (told)
  kCancelled,  // Esc during the listing
  kFailed,     // the report could not be written (told)
};

QuotaReport IMP_CRIT_LMC();
QuotaReport IMP_CRIT_TRASTUZUMABE();

}  // namespace kav
