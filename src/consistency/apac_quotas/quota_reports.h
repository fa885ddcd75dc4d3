// The reports of the APAC quotas: every row of CRIT_LMC (R0350LMC) or
// CRIT_TRASTUZUMABE (R0350_TRASTUZUMABE) per establishment and competence,
// in the quota's order, with the running shares and the limits passed.
// Offered only when the table has a row.
#pragma once

#include "consistency/register/run_report.h"

namespace kav {

RunReport IMP_CRIT_LMC();
RunReport IMP_CRIT_TRASTUZUMABE();

}  // namespace kav
