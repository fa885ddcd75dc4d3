#include "budget/budget_work_tables.h"


namespace kav {

const WorkTable& vpal_table() {
  // The rows of the value table the values file gives, and those to merge
  // into it (VPAL_MERGE "S").
  static const WorkTable t = {
      "S_VPAL", "VPAL",
      "VPAL_PA C 9, VPAL_CMP C 6, VPAL_SP N 15 2, VPAL_SA N 15 2, VPAL_SH N 15 2, "
      "VPAL_TOTAL N 15 2, VPAL_MUN C 6, VPAL_TIPO C 1, VPAL_CTF C 2, VPAL_RUB C 6, "
      "VPAL_MVM C 6, VPAL_MERGE C 1"};
  return t;
}

const WorkTable& upsl_table() {
  static const WorkTable t = {"S_UPSL", "UPSL",
                              "UPSL_MARCA C 1, UPSL_ID C 7, UPSL_RZSC C 35, UPSL_NMFN C 35"};
  return t;
}

void drop_budget_work_tables() {
  for (const WorkTable* t : {&vpal_table(), &upsl_table()}) drop_work_table(*t);
}

}  // namespace kav
