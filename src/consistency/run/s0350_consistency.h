// The consistency run of the production of the open competence, from the
// production menu (interactive) or from the closing run (automatic: every
// establishment and instrument, its dialogs unattended).
#pragma once

namespace kav {

// True when the run went through its phases (its outcome is CTR_CONS);
// false when it was refused (gross value already computed), left with Esc
// at the parameters, or failed.
bool S0350(bool automatic);

}  // namespace kav
