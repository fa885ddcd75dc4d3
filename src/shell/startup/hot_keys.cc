#include "shell/startup/hot_keys.h"

#include <utility>

#include "platform/keys.h"
#include "shell/report/report_list.h"
#include "shell/toolkit/clipboard_keys.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

std::function<void()>& help_key() {
  static std::function<void()> show;
  return show;
}

void install_help_key() {
  keyboard().install_hot_key("AJUDA", key::f(1), [] {
    if (!help_key()) return false;
    help_key()();
    return true;
  });
}

}  // namespace

void install_hot_keys() {
  install_help_key();
  keyboard().install_hot_key("VER1", key::f(12), [] {
    VER1();
    return true;
  });
  keyboard().install_hot_key("CTRL_C", key::kPgDn, CTRL_C);
  keyboard().install_hot_key("CTRL_V", key::kIns, CTRL_V);
}

void set_help_key(std::function<void()> show) {
  help_key() = std::move(show);
  install_help_key();
}

}  // namespace kav
