// The procedure chain: whether one production line may be paid, judged step
// by step against the catalogue, the registry and the budget. The first step
// that finds something gives the verdict, so the order of the steps is the
// priority of the findings.
#pragma once

#include "consistency/rules/rule_line.h"
#include "consistency/rules/verdict.h"

namespace kav {

struct ChainOptions {
  // The sex test of the catalogue step ("Q"). Callers that turn a sex
  // mismatch into an advisory judge the line again without it.
  bool sex_test = true;
};

// "0" accepted, else the code of the first finding: "4" check digit, "1"
// not in the catalogue, "Q" sex, "R" movement, "a" rule 0001, "3" and "b"
// and "8" services, "h" queue programme, "2" budget, "E" document, "H"
// management, "X" "V" "U" exclusive programmes, "Y" habilitations, "5"
// occupation, "L" exclusion, "B" compatibility with the main procedure, "6"
// age. NERRO_67 is set from the verdict.
Verdict CRIT_PA(const RuleLine& line, ChainOptions options = {});

// The financing type of the line's procedure, as the budget step derives it
// ("1" to "4", "0" other).
std::string financing_type_of(const RuleLine& line);

}  // namespace kav
