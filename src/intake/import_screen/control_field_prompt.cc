#include "intake/import_screen/control_field_prompt.h"

#include <cstdint>
#include <string>

#include "platform/keys.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

bool confirm_control_field(int row, int col, int header_value, bool reveal) {
  const std::string caption = "CAMPO DE CONTROLE : ";
  int64_t typed = header_value;
  for (;;) {
    screen().put(row, col, caption, current_scheme().normal);
    EntryForm form;
    form.number(row, col + static_cast<int>(caption.size()), &typed, 4).valid([&] {
      return typed > 0;
    });
    if (!form.read()) return false;
    if (typed == header_value) return true;
    MENSAGEM(ESPERE, "CONTROLE NAO CONFERE.");
    if (reveal && keyboard().last_key() == key::ctrl_f(10))
      MENSAGEM(ESPERE, "CAMPO DE CONTROLE DO HEADER : " + std::to_string(header_value));
  }
}

}  // namespace kav
