#include "intake/import_screen/import_file_prompt.h"

#include <optional>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/trim.h"
#include "intake/validators/competence_dates.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

std::string month_extension(std::string_view competence) { return FM3A4(competence).substr(0, 3); }

bool safe_name_part(std::string_view part) {
  if (part.find("..") != std::string_view::npos) return false;
  for (const char c : part) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
  }
  return true;
}

bool ask_import_file(int row, const std::string& prompt, const std::string& default_name,
                     std::string_view open_competence, ImportFileName* out) {
  std::string name = pad_right(default_name, 15);
  std::string extension = pad_right(month_extension(open_competence), 3);
  const int col = 5;
  const int name_col = col + static_cast<int>(prompt.size());
  for (;;) {
    screen().put(row, col, prompt, current_scheme().normal);
    screen().put(row, name_col + 15, ".", current_scheme().normal);
    EntryForm form;
    form.text(row, name_col, &name, "@! XXXXXXXXXXXXXXX");
    form.text(row, name_col + 16, &extension, "@! XXX");
    if (!form.read()) return false;
    out->name = trim(name);
    out->extension = trim(extension);
    if (!out->name.empty() && safe_name_part(out->name) && safe_name_part(out->extension))
      return true;
    MENSAGEM(ESPERE, "NOME DE ARQUIVO INVALIDO");
  }
}

std::string find_import_file(const std::string& folder, std::string_view prefix,
                             const ImportFileName& file) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += std::string(prefix) + file.name;
  if (!file.extension.empty()) path += "." + file.extension;
  const std::optional<std::string> found = resolve_path(path);
  FileInfo info;
  if (!found || !file_system().Stat(*found, &info).ok() || !info.regular()) return "";
  return *found;
}

}  // namespace kav
