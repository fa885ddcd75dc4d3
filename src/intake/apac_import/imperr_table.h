// The work table S_IMPERR of an APAC import, made anew at each import: the
// repeats the current layout's loader found (codes "000001" to "000003"),
// in order of unit, number, code and procedure.
#pragma once

#include <vector>

#include "base/status.h"
#include "intake/apac_import/apac_findings.h"

namespace kav {

Status write_imperr(const std::vector<ApacFinding>& findings);

}  // namespace kav
