// The APAC numbering submenu of the national tables: the elective ranges of
// each state and the browses of the APAC and RAAS numbers already
// processed.
#pragma once

namespace kav {

void S0107APAC();
void CONS_FXAPACUTILIZADA();
void CONS_FXRAASUTILIZADA();

}  // namespace kav
