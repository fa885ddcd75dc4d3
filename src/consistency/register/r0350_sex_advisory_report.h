// The report of the sex advisories of a consistency run (R0350_SEXO): every
// row of ADVERTENCIA_SEXO in its index order, offered only when there is
// one.
#pragma once

#include "consistency/register/run_report.h"

namespace kav {

RunReport print_sex_advisories();

}  // namespace kav
