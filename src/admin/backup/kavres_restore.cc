#include "admin/backup/kavres_restore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "admin/backup/backup_listing.h"
#include "admin/backup/backup_names.h"
#include "admin/backup/backup_space.h"
#include "admin/backup/backup_window.h"
#include "admin/backup/fcompress_archives.h"
#include "base/file_resolver.h"
#include "base/file_system.h"
#include "platform/process.h"
#include "shell/startup/startup_tables.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/pick_list.h"
#include "shell/toolkit/shell_state.h"
#include "store/batch_marker.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kRestorer = "KAV_RES.EXE";
constexpr const char* kCompetenceEntry = "COMPETENCIA ";

// The chosen archives: their folder (from the program folder) and names.
struct Selection {
  std::string folder;
  std::vector<std::string> archives;
  bool older = false;  // handed to KAV_RES.EXE
};

// The pick list's entries for `folder`: the kinds present, then, at the
// top level, the competence folders.
std::vector<std::string> entries_of(const std::string& folder, bool top) {
  std::vector<std::string> items;
  for (const ArchiveKind& kind : kArchiveKinds) {
    if (!archives_of(store().path(folder), kind.letter).empty()) items.push_back(kind.label);
  }
  if (top) {
    for (const std::string& c : competence_folders(store().path(folder))) {
      items.push_back(kCompetenceEntry + c);
    }
  }
  return items;
}

// The operator's choice of archives; nothing on Esc at the top level or
// when there is nothing to restore.
std::optional<Selection> choose() {
  std::string competence;  // empty at the top level
  for (;;) {
    const bool top = competence.empty();
    const std::string folder = top ? kBackupFolder : backup_folder(competence);
    const std::vector<std::string> items = entries_of(folder, top);
    if (items.empty()) {
      MENSAGEM(ESPERE, "NAO EXISTEM ARQUIVOS PARA RESTAURAR ! ");
      if (top) return std::nullopt;
      competence.clear();
      continue;
    }
    set_colour(SETCOR(Colour::CABEC));
    const std::string title = top ? "BACKUP\\*.*" : "BACKUP\\" + competence + "\\*.*";
    std::string choice;
    APOP(11, 2, 21, 53, items, choice, false, title);
    if (choice.empty()) {
      if (top) {
        keyboard().clear();
        return std::nullopt;
      }
      competence.clear();
      continue;
    }
    if (choice.rfind(kCompetenceEntry, 0) == 0) {
      competence = choice.substr(std::string(kCompetenceEntry).size());
      continue;
    }
    for (const ArchiveKind& kind : kArchiveKinds) {
      if (choice != kind.label) continue;
      return Selection{folder, archives_of(store().path(folder), kind.letter), kind.letter == '0'};
    }
  }
}

// Runs the external restorer of the older archives, in the program folder,
// with the archive and the target as its two arguments.
Status run_restorer(const std::string& restorer, const std::string& archive,
                    const std::string& target) {
  int exit_code = 0;
  KAV_RETURN_IF_ERROR(
      run_and_wait(restorer, {archive, target}, store().context().folder, &exit_code));
  if (exit_code != 0) {
    return Status::IoError(std::string(kRestorer) + " terminou com o codigo " +
                           std::to_string(exit_code));
  }
  return Status::Ok();
}

// Unpacks one archive over its file; false (after telling it) when it
// could not.
bool restore_one(const Selection& chosen, const std::string& name, BackupWindow* window) {
  const std::string archive = chosen.folder + "/" + name;
  const std::string target = restore_target(name);
  window->Name(name);
  Status why;
  if (chosen.older) {
    why = run_restorer(store().path(kRestorer), archive, target);
  } else {
    (void)FDCOMPRESS(store().path(archive), store().path(target), &why);
  }
  if (!why.ok()) {
    MENSAGEM(ESPERE, name + " : ERRO NA ABERTURA");
    return false;
  }
  const int64_t packed = file_size(store().path(archive));
  if (packed == 0) {
    MENSAGEM(AVISE, name + " : VAZIO ! ");
  } else {
    const double grown = double(file_size(store().path(target))) / double(packed) - 1.0;
    window->Done(name, " AUMENTOU DE ", 100.0 * grown, 7);
  }
  return true;
}

}  // namespace

bool KAVRES() {
  (void)store().workspace().CloseAll();
  remove_index_files(store().context().folder);
  set_colour(SETCOR(Colour::CABEC));
  MENSAGEM2({"Leia com atencao:", "A OPCAO DE RESTAURACAO DE ARQUIVOS VAI SOBREPOR OS ARQUIVOS",
             "JA EXISTENTES POR OUTROS ARQUIVOS CONTIDOS NO BACKUP!",
             "CASO NAO TENHA REALIZADO UM BACKUP DOS ARQUIVOS ATUAIS", "ESTES SERAO PERDIDOS!"});
  if (!is_folder(store().path(kBackupFolder))) {
    MENSAGEM(ESPERE, "NAO EXISTE A SUB-PASTA 'BACKUP'");
    return false;
  }
  const std::optional<Selection> chosen = choose();
  if (!chosen) return false;
  std::vector<std::string> paths;
  for (const std::string& a : chosen->archives)
    paths.push_back(store().path(chosen->folder + "/" + a));
  warn_low_space(store().context().folder, uint64_t(double(total_size(paths)) / 0.35));
  BackupWindow window;
  if (chosen->older && !store().exists(kRestorer)) {
    MENSAGEM(ESPERE, "Falta o Aplicativo KAV_RES.EXE, Atualize o sistema novamente!");
    return false;
  }
  for (const std::string& name : chosen->archives) {
    if (!restore_one(*chosen, name, &window)) return false;
  }
  // The tables are the backup's now: an import left half undone on the
  // replaced ones has nothing left to undo.
  for (const char* marker : {kBatchMarker, kBatchDeletions}) {
    if (store().exists(marker)) (void)file_system().RemoveFile(store().path(marker));
  }
  (void)store().workspace().CloseAll();
  if (!store().USAR("ABRINDO")) return false;
  MENSAGEM(ESPERE, ">>>>  R E S T A U R A C A O    C O N C L U I D A  <<<<");
  return true;
}

void restore_follow_up() {
  if (store().USAR("CTR")) (void)create_reprocessing_table();
  (void)F_REMAPA2();
  for (const char* scratch : {"IPPAB.DBF", "IPPAB01.NTX"}) {
    if (store().exists(scratch)) (void)file_system().RemoveFile(store().path(scratch));
  }
  if (store().USAR("FECHANDO") && store().USAR("SS") && store().USAR("CTR")) {
    const std::string cad = control_field("CTR", "CTR_CAD");
    if (cad == "A" || cad == "F" || cad == "I") (void)set_control_field("CTR", "CTR_CAD", "1");
    if (control_field("CTR", "CTR_CRD") == "A") (void)record_program_version();
  }
  read_kit_version();
  CABEC("0000  ", "MENU INICIAL", true);
  keyboard().clear();
  screen().set_cursor_shape(CursorShape::kNormal);
}

}  // namespace kav
