#include "registry/reference/competence_prompt.h"

#include "base/competence.h"
#include "base/val.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

std::optional<std::string> ask_competence(int row, int col, const std::string& initial) {
  DialogGuard guard(CursorShape::kNormal);
  const std::string label = "Mes/Ano: ";
  screen().put(row, col, label, current_scheme().normal);
  std::string typed = initial.size() == 6 ? initial.substr(4, 2) + "/" + initial.substr(0, 4)
                                          : std::string("  /    ");
  std::optional<Competence> chosen;
  EntryForm form;
  form.text(row, col + int(label.size()), &typed, "99/9999").valid([&] {
    chosen = Competence::from_year_month(int(val_int(typed.substr(3, 4))),
                                         int(val_int(typed.substr(0, 2))));
    if (!chosen) MENSAGEM(ESPERE, "MES/ANO INVALIDO");
    return chosen.has_value();
  });
  if (!form.read() || !chosen) return std::nullopt;
  return chosen->text();
}

}  // namespace kav
