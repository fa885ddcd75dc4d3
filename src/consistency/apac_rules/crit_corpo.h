// The header rules of an APAC: every two-character code its record earns,
// in the order the rules run.
#pragma once

#include <string>
#include <string_view>

#include "xbase/table.h"

namespace kav {

// The codes of the APAC at the current APA record, concatenated; may be
// longer than the ten characters APA_FLER keeps. The APAC type and the
// simultaneous APACs are tested only while fewer than five codes were
// found; NERRO_67 then names the other APAC of a "67". APA's order and
// record come back.
std::string CRIT_CORPO(const xbase::Table& apa, std::string_view competence);

}  // namespace kav
