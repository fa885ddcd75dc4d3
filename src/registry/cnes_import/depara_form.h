// The filter form of the registry import: which establishments to keep by
// management and municipality, and whether to download the contracted
// professionals first.
#pragma once

#include "registry/cnes_import/depara_settings.h"

namespace kav {

// Draws the form and reads it. Every answer is checked again when the form
// is left to save, restored ones included; while one is wrong the form is
// read again. False on Esc (the answers as they were).
bool read_depara_form(DeparaSettings* s);

}  // namespace kav
