// The import of a BPA production file (BPA-C and BPA-I lines) into the
// production tables of the open competence.
#pragma once

namespace kav {

// The screen "0302": true when lines were written.
bool S0302();

}  // namespace kav
