#include "admin/backup/kavbac_backup.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "admin/backup/backup_names.h"
#include "admin/backup/backup_space.h"
#include "admin/backup/backup_window.h"
#include "admin/backup/fcompress_archives.h"
#include "base/latin1.h"
#include "platform/keyboard.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

// Packs one file; false (after telling why) when its archive could not be
// written. A missing file is told and skipped.
bool back_up(const std::string& file, const std::string& folder, char state, BackupWindow* window) {
  if (!store().exists(file)) {
    MENSAGEM(ESPERE, "Arquivo " + file + " nao encontrado!");
    return true;
  }
  window->Name(file);
  const std::string source = store().path(file);
  const std::string archive = folder + "/" + backup_archive_name(file, state);
  Status why;
  const int64_t packed = FCOMPRESS(source, archive, &why);
  if (packed < 0) {
    MENSAGEM(ESPERE, why.is_not_found() ? file + " : ERRO NA ABERTURA"
                                        : backup_archive_name(file, state) + " : " + why.message());
    return false;
  }
  const int64_t size = file_size(source);
  if (size == 0) {
    MENSAGEM(AVISE, file + " : VAZIO ! ");
  } else {
    window->Done(file, " DIMINUIU PARA ", 100.0 * double(packed) / double(size), 6);
  }
  return true;
}

// The list names some tables twice (in the catalog and among the extra
// files): each file is packed once, where it first appears.
std::vector<std::string> without_repeats(const std::vector<std::string>& files) {
  std::set<std::string> seen;
  std::vector<std::string> once;
  for (const std::string& f : files) {
    if (seen.insert(latin1_upper(f)).second) once.push_back(f);
  }
  return once;
}

}  // namespace

bool KAVBAC() {
  if (!store().USAR("CTR")) return false;
  const char state = backup_state(control_field("CTR", "CTR_CRD"));
  const std::string competence = control_field("CTR", "CTR_MVM");
  if (!store().USAR("FECHANDO")) return false;
  set_colour(SETCOR(Colour::CABEC));
  std::vector<std::string> listed;
  store().USAR("NADA", &listed);
  const std::vector<std::string> files = without_repeats(listed);
  if (files.empty()) {
    MENSAGEM(ESPERE, "NAO EXISTEM ARQUIVOS PARA FAZER COPIA DE SEGURANCA !");
    return false;
  }
  const std::string folder = store().path(backup_folder(competence));
  if (!make_backup_folder(store().path(kBackupFolder), "BACKUP",
                          "FALTA CRIAR SUBDIRETORIO 'BACKUP'") ||
      !make_backup_folder(folder, "BACKUP\\" + competence,
                          "FALTA CRIAR SUBDIRETORIO BACKUP\\" + competence)) {
    return false;
  }
  std::vector<std::string> paths;
  for (const std::string& file : files) paths.push_back(store().path(file));
  warn_low_space(folder, uint64_t(0.35 * double(total_size(paths))));
  BackupWindow window(backup_title(state));
  for (const std::string& file : files) {
    if (!back_up(file, folder, state, &window)) return false;
    if (keyboard().escape_pressed()) return false;
  }
  MENSAGEM(ESPERE, ">>>>  S A L V A   C O N C L U I D A  <<<<");
  return true;
}

}  // namespace kav
