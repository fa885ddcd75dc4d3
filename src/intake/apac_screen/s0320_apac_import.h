// The import of an APAC file (the authorisations of high complexity, from
// the APAC system or the pharmaceutical system) or a RAAS file (home and
// psychosocial care) into the production tables of the open competence.
#pragma once

namespace kav {

// The screen "0320": true when rows were written.
bool S0320();

}  // namespace kav
