// The registry tables the replacement writes from the staging tables, each
// into the folder of the new registry: the rows the table keeps (other
// competences, or rows keyed in the program) and the rows of the kit.
#pragma once

#include "base/status.h"
#include "registry/derivation/derivation.h"

namespace kav {

// UPS: one row per establishment code, the last staged.
Status replace_establishments(Derivation& d);
// SRV: one row per service and classification of the competence.
Status replace_services(Derivation& d);
// EMU: per establishment and occupation, own and bought staff together.
Status replace_staff(Derivation& d);
// UPSPRF: the professionals of the kept establishments, one per key.
Status replace_professionals(Derivation& d);
// PRFIRR and EQUIPE: staged rows matched on the table's key.
Status replace_irregular_professionals(Derivation& d);
Status replace_teams(Derivation& d);

}  // namespace kav
