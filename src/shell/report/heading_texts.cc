#include "shell/report/heading_texts.h"

#include "shell/toolkit/header.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/selected_table_guard.h"

namespace kav {

std::string FMESCTREXT() {
  SelectedTableGuard keep;
  return month_abbreviation(control_field("CTR", "CTR_MVM"));
}

std::string FVERSAO() { return shell().DEF_KAV_VER; }

}  // namespace kav
