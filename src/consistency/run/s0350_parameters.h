// The parameter screen of the consistency run: the establishment, the
// instruments and, for the APACs alone, the shipment and whether only those
// not yet checked.
#pragma once

#include "consistency/run/run_choice.h"

namespace kav {

// Asks the operator for the run's choice; false when a screen is left with
// Esc.
bool ask_run_choice(RunChoice* choice);

}  // namespace kav
