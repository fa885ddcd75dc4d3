// The corrections the loading makes to an APAC body in either layout: a
// type "4" APAC without a unit takes the installation's, and the homeless,
// budget-source, amendment and no-CPF marks hold only from their first
// competence, for the open competence and the APAC's start of validity.
#pragma once

#include <string_view>

namespace kav {

// `record` is a work record holding the body.
void correct_apac_body(char* record, std::string_view open_competence,
                       std::string_view installation_unit);

}  // namespace kav
