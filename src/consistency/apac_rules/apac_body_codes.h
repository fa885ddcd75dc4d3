// The header rules of an APAC, from the establishment to the professional
// check (the type and simultaneity rules come after them, elsewhere).
#pragma once

#include <string>
#include <string_view>

#include "xbase/table.h"

namespace kav {

// The codes of the current APA record, two characters each, in the order
// the rules run; may be longer than ten characters. A CPF of a wrong check
// digit (from competence 202405) replaces the codes found before it by
// "Y1". The APAC's rows are read from PAP, whose order and record come
// back; APA is not moved.
std::string apac_body_codes(const xbase::Table& apa, std::string_view competence);

}  // namespace kav
