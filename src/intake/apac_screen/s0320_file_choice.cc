#include "intake/apac_screen/s0320_file_choice.h"

#include <cstdint>
#include <vector>

#include "base/file_system.h"
#include "base/latin1.h"
#include "intake/import_screen/import_file_list.h"
#include "intake/import_screen/import_file_prompt.h"
#include "intake/validators/competence_dates.h"
#include "shell/common/folder_prompts.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr int kPromptRow = 12, kModeRow = 14;

const char* const kNotice[] = {
    "*** ATENCAO ***",
    "Os arquivos do APAC-VIMRA comecam com AP e os arquivos do RAAS comecam com AA",
    "ESTA FUNCAO IMPORTA OS DOIS SISTEMAS : APAC-VIMRA E RAAS",
    "Pode-se colocar '*' para exibir os arquivos na tela para escolha individual!"};

const char* mode_label(int64_t mode) {
  switch (mode) {
    case 1:
      return " - Normal                    ";
    case 2:
      return " - Correcao (apenas APAC)    ";
    case 3:
      return " - Substituicao (apenas APAC)";
    default:
      return "                            ";
  }
}

void show_notice() {
  const Attr a = current_scheme().normal;
  for (size_t i = 0; i < std::size(kNotice); ++i)
    screen().put(6 + int(i), (80 - int(std::string_view(kNotice[i]).size())) / 2, kNotice[i], a);
}

// The processing mode and, for mode 3, the batch replaced; false on Esc.
bool ask_mode(ApacImportChoice* out) {
  const Attr a = current_scheme().normal;
  int64_t mode = 1, batch = 0;
  std::string date(8, ' ');
  screen().put(kModeRow, 5, "IDENT. PROCESSAMENTO:", a);
  screen().put(kModeRow + 1, 5, "Campo Controle da Remessa a Substituir:", a);
  screen().put(kModeRow + 2, 5, "Data de Geracao da Remessa a Substituir:", a);
  EntryForm form;
  form.number(kModeRow, 27, &mode, 1).valid([&] {
    screen().put(kModeRow, 28, mode_label(mode), current_scheme().normal);
    return mode >= 1 && mode <= 3;
  });
  const auto replacing = [&] { return mode == 3; };
  form.number(kModeRow + 1, 45, &batch, 4).when(replacing).valid([&] { return batch > 0; });
  form.date(kModeRow + 2, 46, &date).when(replacing).valid([&] { return FDATAOK(date); });
  if (!form.read()) return false;
  out->mode = static_cast<ApacMode>(mode);
  out->replaced_batch = mode == 3 ? static_cast<int>(batch) : 0;
  out->replaced_date = mode == 3 ? date : "";
  return true;
}

// The file the typed name gives: a listing for a "*", else "AP" + name,
// then "AA" + name. "" when there is none (the reason shown) or the
// listing was left empty (`ended`).
std::string find_file(const std::string& folder, const ImportFileName& typed, bool* ended) {
  *ended = false;
  const size_t star = typed.name.find('*');
  if (star != std::string::npos) {
    const std::string chosen = choose_import_file(
        matching_import_files(folder, {"AP", "AA"}, typed.name.substr(0, star), typed.extension));
    *ended = chosen.empty();
    return chosen.empty() ? "" : folder + chosen;
  }
  for (const char* prefix : {"AP", "AA"}) {
    const std::string path = find_import_file(folder, prefix, typed);
    if (!path.empty()) return path;
  }
  MENSAGEM(ESPERE, "ARQUIVO NAO ENCONTRADO");
  return "";
}

}  // namespace

bool choose_apac_file(std::string_view open_competence, ApacImportChoice* out) {
  for (;;) {
    MENSAGEM(AVISE, "DRIVE DE ORIGEM DA IMPORTACAO");
    std::string folder;
    if (!VERIF_DRV(&folder)) return false;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    show_notice();
    ImportFileName typed;
    if (!ask_import_file(kPromptRow, "ARQUIVO A IMPORTAR (COM EXTENSAO) : AP/AA", "*",
                         open_competence, &typed) ||
        !ask_mode(out))
      return false;
    bool ended = false;
    out->path = find_file(folder, typed, &ended);
    if (ended) return false;
    if (out->path.empty()) continue;
    out->name = base_name(out->path);
    out->raas = latin1_upper(out->name.substr(0, 2)) == "AA";
    if (!out->raas || out->mode == ApacMode::kNormal) return true;
    MENSAGEM(ESPERE, "Producao RAAS, apenas processamento NORMAL");
  }
}

}  // namespace kav
