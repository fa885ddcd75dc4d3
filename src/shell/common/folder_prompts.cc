#include "shell/common/folder_prompts.h"

#include <algorithm>
#include <optional>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/mem_file.h"
#include "base/trim.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"
#include "store/array_file.h"

namespace kav {

namespace {

constexpr int kFieldWidth = 40;
constexpr size_t kConfigElements = 10;
constexpr const char* kFolderMissing = "NÃO FOI POSSÍVEL LOCALIZAR O DIRETÓRIO ESPECIFICADO.";

// The existing folder that `typed` names (its spelling looked up ignoring
// case, an exact match first), or nothing.
std::optional<std::string> existing_folder(const std::string& typed) {
  const std::optional<std::string> found = resolve_path(typed);
  if (!found || !is_folder(*found)) return std::nullopt;
  return found;
}

std::string with_separator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

void draw_prompt(const std::string& example) {
  Screen& s = screen();
  const Attr a = current_scheme().normal;
  s.fill(7, 6, 16, 73, ' ', a);
  draw_frame(8, 7, 15, 70, 1, a);
  std::string example_line = " Exemplo : " + example + " <ENTER>  : Tenha certeza de possuir";
  example_line.resize(62, ' ');
  const std::string lines[] = {
      " Especifique o caminho de origem para a abertura.             ",
      " Obrigatoriamente deve ser especificado um caminho válido     ",
      example_line,
      " acesso a pasta e que a mesma não esteja escondida!           ",
      "           Entre com o <caminho> de origem :                  ",
  };
  int row = 9;
  for (const std::string& line : lines) s.put(row++, 8, line, a);
}

// Asks until an existing folder is typed; nothing on Esc. The region of the
// prompt is put back either way.
std::optional<std::string> ask_folder(const std::string& offered, const std::string& example) {
  DialogGuard guard(CursorShape::kNormal);
  const Region saved = screen().save(7, 6, 16, 73);
  std::string typed = offered;
  std::optional<std::string> folder;
  for (;;) {
    draw_prompt(example);
    if (!read_text(14, 19, kFieldWidth, &typed)) break;
    folder = existing_folder(typed);
    if (folder) break;
    MENSAGEM(ESPERE, kFolderMissing);
  }
  screen().restore(saved);
  return folder;
}

void report_unsaved(const char* file, const Status& st) {
  if (!st.ok()) MENSAGEM(ESPERE, std::string("ERRO AO GRAVAR ") + file + ": " + st.message());
}

void report_damaged(const char* file) {
  MENSAGEM(ESPERE, std::string("ARQUIVO ") + file + " DANIFICADO - USANDO O PADRAO");
}

std::string last_shipment_folder() {
  MemFile mem;
  if (!MemFile::Read(resolve_or_same(kShipmentFolderFile), &mem).ok()) {
    report_damaged(kShipmentFolderFile);
    return kShipmentFolderDefault;
  }
  return trim(mem.text(kShipmentFolderVar).value_or(kShipmentFolderDefault));
}

void save_shipment_folder(const std::string& folder) {
  const std::string path = resolve_or_same(kShipmentFolderFile);
  MemFile mem;
  if (!MemFile::Read(path, &mem).ok()) mem = MemFile();
  mem.set_text(kShipmentFolderVar, folder);
  report_unsaved(kShipmentFolderFile, mem.Write(path));
}

// The settings list of S_KAVCFG.DBI, always of its ten elements.
ArrayList read_config() {
  ArrayList list;
  const Status st = RESTARRAY(kImportFolderFile, &list);
  if (!st.ok() && !st.is_not_found()) {
    report_damaged(kImportFolderFile);
    list.clear();
  }
  if (list.empty()) list.push_back(ArrayItem::Text(kImportFolderDefault));
  while (list.size() < kConfigElements) list.push_back(ArrayItem::Text(""));
  return list;
}

}  // namespace

std::string VERIF_DRV_VBQ() {
  const std::optional<std::string> folder =
      ask_folder(last_shipment_folder(), with_separator(kShipmentFolderDefault));
  if (!folder) return "";
  save_shipment_folder(*folder);
  return with_separator(*folder);
}

bool FDRVPAT(std::string* path) {
  ArrayList config = read_config();
  const std::string last = config[0].type == 'C' ? trim(config[0].text) : kImportFolderDefault;
  const std::optional<std::string> folder = ask_folder(last, with_separator(kImportFolderDefault));
  if (!folder) return false;
  std::string stored = *folder;
  stored.resize(std::max<size_t>(stored.size(), kFieldWidth), ' ');
  config[0] = ArrayItem::Text(stored);
  report_unsaved(kImportFolderFile, SAVEARRAY(config, resolve_or_same(kImportFolderFile)));
  *path = with_separator(*folder);
  return true;
}

bool VERIF_DRV(std::string* path) { return FDRVPAT(path); }

}  // namespace kav
