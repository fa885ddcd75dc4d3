// Consultation of the value table for a competence: the current values of
// the procedures (before 201207) or the local and federal rows of each
// manager with the catalogue value and the financing.
#pragma once

namespace kav {

void S010702();

}  // namespace kav
