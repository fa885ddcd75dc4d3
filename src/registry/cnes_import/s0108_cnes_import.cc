#include "registry/cnes_import/s0108_cnes_import.h"

#include <optional>

#include "base/clock.h"
#include "base/competence.h"
#include "base/file_resolver.h"
#include "base/file_system.h"
#include "platform/cadcheck_loader.h"
#include "registry/cnes_import/cnes_kit_backup.h"
#include "registry/cnes_import/cnes_kit_check.h"
#include "registry/cnes_import/cnes_work_tables.h"
#include "registry/cnes_import/depara_form.h"
#include "registry/cnes_import/progress_area.h"
#include "registry/cnes_import/terceiros_archive.h"
#include "registry/cnes_import/terceiros_download.h"
#include "registry/derivation/registry_derivation.h"
#include "shell/toolkit/box_text.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kKitFolder = "TXTCNES";
constexpr const char* kFirstCompetence = "201301";
constexpr const char* kCfces000 = "cfces000.txt";

bool open_control() { return USAR("SS") && USAR("CTR"); }

bool gross_value_open() {
  if (control_field("CTR", "CTR_CRD") == "A") return true;
  MENSAGEM(ESPEREBARRA, "O VALOR BRUTO JA FOI PROCESSADO.");
  MENSAGEM(ESPEREBARRA, "SE NECESSARIO, RESTAURE COPIA DE SEGURANCA ANTERIOR DO VALOR BRUTO");
  return false;
}

bool competence_served(const std::string& competence) {
  if (!Competence::parse(competence)) {
    MENSAGEM(ESPERE, "COMPETENCIA DO MOVIMENTO INVALIDA (" + competence + ")");
    return false;
  }
  if (competence >= kFirstCompetence) return true;
  shell().console->tone(100, 10);
  MENSAGEM(ESPERE, "DISPONIVEL A PARTIR DA COMPETENCIA JANEIRO/2013");
  MENSAGEM(ESPERE, "UTILIZAR O DE-PARA PARA COMPETENCIAS ANTERIORES");
  return false;
}

// The subfolder `name` of `parent` (found ignoring case), made when
// missing; its name relative to the program folder, or nothing (shown).
// The messages name it `shown`, and `missing` when it cannot be made.
std::optional<std::string> ensure_folder(const std::string& program, const std::string& parent,
                                         const std::string& name, const std::string& shown,
                                         const std::string& missing) {
  const std::string relative = parent.empty() ? name : parent + "/" + name;
  if (std::optional<std::string> found = resolve_path(program + "/" + relative)) {
    const std::string leaf = found->substr(found->rfind('/') + 1);
    return parent.empty() ? leaf : parent + "/" + leaf;
  }
  MENSAGEM(AVISE, "CRIANDO O SUBDIRETORIO " + shown);
  (void)file_system().MakeFolder(program + "/" + relative);
  if (is_folder(program + "/" + relative)) return relative;
  MENSAGEM(ESPERE, "FALTA CRIAR SUBDIRETORIO " + missing);
  return std::nullopt;
}

std::optional<std::string> kit_folder(const std::string& program, const std::string& competence) {
  const std::string kit(kKitFolder);
  const std::optional<std::string> parent =
      ensure_folder(program, "", kit, kit, "'" + kit + "'");
  if (!parent) return std::nullopt;
  const std::string shown = kit + "\\" + competence;
  return ensure_folder(program, *parent, competence, shown, shown);
}

// The box of CFCES000.txt with its date and time; answers them as
// AAAAMMDDhhmmss, "" when the file is missing or unreadable.
std::string show_cfces000(const std::string& folder) {
  const Attr attr = current_scheme().normal;
  draw_frame(6, 45, 11, 72, 1, attr);
  screen().fill(7, 46, 10, 71, ' ', attr);
  screen().put(7, 46, "Arquivo CFCES000.TXT", attr);
  const std::optional<std::string> path = resolve_path(folder + "/" + kCfces000);
  if (!path) {
    screen().put(9, 46, "NAO ENCONTRADO!", attr);
    return "";
  }
  FileInfo info;
  std::optional<DateTime> t;
  if (file_system().Stat(*path, &info).ok()) t = local_date_time(info.mtime());
  if (!t) {
    screen().put(9, 46, "ERRO DE ABERTURA!", attr);
    return "";
  }
  std::string time = t->time_text();
  screen().put(9, 46, "Data de criacao " + t->date.display(), attr);
  screen().put(10, 46, "hora de criacao " + time, attr);
  std::erase(time, ':');
  return t->date.text() + time;
}

void show_folder(const std::string& folder) {
  std::string full;
  if (!file_system().AbsolutePath(folder, &full).ok()) full = folder;
  const std::string label = "Pasta do TXT CNES e Terceiros Brasil : ";
  const Attr attr = current_scheme().normal;
  screen().put(5, kAreaColumn, label, attr);
  put_in_box(5, kAreaColumn + int(label.size()), normal_path(full), attr, TextFit::kPath);
}

// The filter form, its answers saved once confirmed.
bool read_filters(const std::string& program, DeparaSettings* filter) {
  if (!read_depara_form(filter)) return false;
  MENSAGEM(AVISE, "... AGUARDE ...");
  const Status st = save_depara(program, *filter);
  if (st.ok()) return true;
  MENSAGEM(ESPERE, "ERRO AO GRAVAR " + std::string(kDeparaFile) + " : " + st.message());
  return false;
}

// The contracted professionals: downloaded when asked, then unpacked.
bool contracted_professionals(const std::string& program, const CnesImportRun& run) {
  const std::string state = control_field("SS", "SS_UFIBGE");
  const bool ok = (run.filter.DE_CIMP_TERC_SITE != "S" ||
                   IMPORTA_TERCEIROS_BRASIL(program, run.folder, run.competence, state)) &&
                  VALIDA_TERCEIROS_BRASIL(run.folder, run.competence, state);
  if (!ok) MENSAGEM(ESPEREBARRA, "Problema encontrado!");
  return ok;
}

void reopen_control() {
  close_work_tables();
  open_control();
}

// Loads the checked kit and hands it to the derivation.
bool load_and_derive(const std::string& relative, const CnesImportRun& run) {
  const KitLoad load = CRIA_TABELAS_TEMPORARIAS(run, relative);
  if (load == KitLoad::kCancelled) return false;
  const bool derived = load == KitLoad::kLoaded && derive_registry(run);
  reopen_control();
  if (!derived) return false;
  if (std::optional<std::string> path = resolve_path(run.folder + "/" + kCfces000)) {
    (void)file_system().RemoveFile(*path);
  }
  MENSAGEM(ESPERE, "FIM - ATUALIZACAO CONCLUIDA!");
  return true;
}

}  // namespace

bool S0108() {
  if (!open_control() || !gross_value_open()) return false;
  USAR("CADMUN");
  CABEC("0108", "IMP.TXT CNES E TERCEIROS BRASIL (DE-PARA)");
  CnesImportRun run;
  run.competence = control_field("CTR", "CTR_MVM");
  if (!competence_served(run.competence)) return false;
  const std::string program = store().context().folder;
  const Status restored = restore_depara(program, &run.filter);
  if (!restored.ok()) MENSAGEM(ESPERE, restored.message());
  const std::optional<std::string> relative = kit_folder(program, run.competence);
  if (!relative) return false;
  run.folder = program + "/" + *relative;
  const CadcheckLibrary library = CadcheckLibrary::Installed();
  if (!library.Exists()) {
    MENSAGEM(ESPERE, std::string("Arquivo ") + CadcheckLibrary::kFileName +
                         " nao encontrado! atualize a versao!");
    return false;
  }
  run.cfces000_stamp = show_cfces000(run.folder);
  show_folder(run.folder);
  if (!read_filters(program, &run.filter) || !contracted_professionals(program, run) ||
      !check_kit(run.folder, run.competence, library, &run.CHEADER) ||
      !REALIZA_BKP_TXT_CNES(run.folder, run.competence)) {
    return false;
  }
  return load_and_derive(*relative, run);
}

}  // namespace kav
