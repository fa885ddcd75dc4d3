// The menu of the national reference tables: the code lists, the
// procedure and value consultations, the other national lists, the APAC
// numbering submenu, the kit check and the minimum versions.
#pragma once

namespace kav {

void S0107();

}  // namespace kav
