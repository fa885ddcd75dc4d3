// Maintenance of the APAC number ranges granted to the manager (S_CFA):
// a browse of the ranges where Ins inserts, Enter changes and Del deletes
// one, each change checked against the other ranges and the APACs.
#pragma once

namespace kav {

// The argument is not used. False when the range table cannot be opened.
bool S0112(bool unused = false);

}  // namespace kav
