// The backup of the open competence: each file the store lists packed into
// its own archive in BACKUP/<competence>, named after the competence's
// state. Taken from the Operador menu, before a new competence and,
// unattended, in the closing run.
#pragma once

namespace kav {

// True when every listed file that exists was archived. Esc stops after
// the file in hand (the archives written stay whole): false.
bool KAVBAC();

}  // namespace kav
