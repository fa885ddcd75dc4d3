#include "shell/startup/hot_keys.h"

#include "platform/keys.h"
#include "shell/report/report_list.h"
#include "shell/toolkit/clipboard_keys.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

void install_hot_keys() {
  keyboard().install_hot_key("VER1", key::f(12), [] {
    VER1();
    return true;
  });
  keyboard().install_hot_key("CTRL_C", key::kPgDn, CTRL_C);
  keyboard().install_hot_key("CTRL_V", key::kIns, CTRL_V);
}

}  // namespace kav
