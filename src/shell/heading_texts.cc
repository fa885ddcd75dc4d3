#include "shell/heading_texts.h"

#include "shell/header.h"
#include "shell/selected_table_guard.h"
#include "shell/shell_state.h"
#include "store/fields.h"

namespace kav {

std::string FMESCTREXT() {
  SelectedTableGuard keep;
  return month_abbreviation(control_field("CTR", "CTR_MVM"));
}

std::string FVERSAO() { return shell().DEF_KAV_VER; }

}  // namespace kav
