// The codes of an APAC's variable part (APA_VARIA): its layout is chosen
// by the report type of the principal procedure (PA_LAUDO) and the
// attendance type, and each layout has its list of checks.
#pragma once

#include <string>
#include <string_view>

#include "consistency/apac_rules/apac_body.h"
#include "consistency/apac_rules/variable_part_checks.h"

namespace kav {

// The layout of the APAC's variable part, tried in order: report type "01"
// or "06", attendance type "02", report types "03", "04", "05" (before or
// from 201304), "08", "09", attendance types "10" to "13", any other.
VariableKind variable_kind(std::string_view report_type, std::string_view attendance_type,
                           std::string_view competence);

// The codes of the variable part, two characters each, in the order of the
// layout's checks.
std::string variable_part_codes(const ApacBody& apac);

}  // namespace kav
