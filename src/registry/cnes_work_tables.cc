#include "registry/cnes_work_tables.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "base/file_resolver.h"
#include "base/latin1.h"
#include "registry/cnes_kit_layouts.h"
#include "registry/kit_text_load.h"
#include "registry/progress_area.h"
#include "registry/registry_staging_tables.h"
#include "registry/terceiros_archive.h"
#include "shell/gauge.h"
#include "shell/message.h"
#include "store/store_global.h"
#include "xbase/table.h"

namespace kav {

namespace {

constexpr const char* kErrosFields =
    "MUNICIPIO C 7, UPS C 7, ORDEM C 6, PROCEDIM C 7, SERV_CLASS C 7, EMA C 2, ERRO C 150, "
    "KAV C 7";
constexpr const char* kErrosKey = "MUNICIPIO + UPS + ORDEM + PROCEDIM + SERV_CLASS + EMA + ERRO";

// The files of the competence folder, by name relative to the program
// folder (as the store opens them) and by path.
class WorkFolder {
 public:
  explicit WorkFolder(std::string relative) : relative_(std::move(relative)) {}
  std::string relative(std::string_view name) const {
    return relative_ + "/" + std::string(name);
  }
  std::string path(std::string_view name) const { return store().path(relative(name)); }

 private:
  std::string relative_;
};

// A step that shows no progress.
constexpr int kQuiet = -1;

// Shows a percentage after the text at row 20 (from column `col`, kQuiet:
// nowhere), when it changes.
class PercentShown {
 public:
  explicit PercentShown(int col) : col_(col) {}
  void operator()(uint64_t done, uint64_t total) {
    if (col_ == kQuiet) return;
    const int percent = total == 0 ? 100 : int(gauge_percent(done, total));
    if (percent == shown_) return;
    shown_ = percent;
    char text[16];
    std::snprintf(text, sizeof text, " %3d%%", percent);
    area_put(text, col_);
  }

 private:
  int col_;
  int shown_ = -1;
};

}  // namespace

void close_work_tables() {
  const Status st = store().workspace().CloseAll();
  if (!st.ok()) MENSAGEM("ESPERE", "ERRO AO FECHAR AS TABELAS : " + st.message());
}

namespace {

bool failed(const std::string& what, const Status& st) {
  area_line("ERRO EM " + what + " : " + st.message());
  MENSAGEM("ESPERE", "ERRO AO CRIAR AS TABELAS DE TRABALHO - IMPORTACAO CANCELADA!");
  return false;
}

// Opens the table `file` of the folder under its name in upper case.
Status open_work(const WorkFolder& folder, std::string_view file) {
  return store().use_work_table(folder.relative(std::string(file) + ".DBF"), latin1_upper(file));
}

// Builds the index `tag`.NTX of the open table `file` and attaches it.
Status add_index(const WorkFolder& folder, std::string_view file, std::string_view tag,
                 std::string_view key, bool unique, int col) {
  xbase::Table* t = store().table(latin1_upper(file));
  const std::string ntx = folder.path(std::string(tag) + ".NTX");
  PercentShown percent(col);
  KAV_RETURN_IF_ERROR(t->CreateIndex(ntx, key, unique, std::ref(percent)));
  return t->AttachIndex(ntx);
}

// The table opened, with its one index `file`.NTX when it has a key, on
// its first record.
Status open_indexed(const WorkFolder& folder, std::string_view file, std::string_view key,
                    bool unique, int col) {
  KAV_RETURN_IF_ERROR(open_work(folder, file));
  if (key.empty()) return Status::Ok();
  KAV_RETURN_IF_ERROR(add_index(folder, file, file, key, unique, col));
  xbase::Table* t = store().table(latin1_upper(file));
  KAV_RETURN_IF_ERROR(t->SetOrder(1));
  return t->GoTop();
}

// A new empty table in place of any of the same name.
Status create_empty(const WorkFolder& folder, std::string_view file,
                    const std::vector<xbase::FieldDef>& fields) {
  (void)store().workspace().Close(latin1_upper(file));
  for (const char* extension : {".DBT", ".DBF"}) {
    ::unlink(folder.path(std::string(file) + extension).c_str());
  }
  return xbase::Table::Create(folder.path(std::string(file) + ".DBF"), fields);
}

bool make_erros(const WorkFolder& folder) {
  const int col = area_line("Criando Tabela temporarias");
  std::vector<xbase::FieldDef> fields;
  Status st = xbase::parse_field_list(kErrosFields, &fields);
  if (st.ok()) st = create_empty(folder, "ERROS", fields);
  if (st.ok()) st = open_indexed(folder, "ERROS", kErrosKey, true, col);
  return st.ok() || failed("ERROS", st);
}

// Loads the text of `table` (header left out, trailer cut when `trailer`)
// and opens it indexed; *records gets its record count.
bool load_table(const WorkFolder& folder, const KitTable& table, const std::string& competence,
                size_t trailer, uint64_t* records) {
  const std::string name = std::string(table.file);
  const int col = area_line("Importando " + name + ".TXT");
  KitLayout layout;
  Status st = kit_layout(name, competence, &layout);
  const std::string text = resolve_or_same(folder.path(latin1_upper(name) + ".TXT"));
  (void)store().workspace().Close(latin1_upper(name));
  PercentShown percent(col);
  const std::string ntx = folder.path(name + ".NTX");
  if (st.ok()) {
    st = load_text_table(text, layout, TextLoad{table.keeps_header, trailer, table.key, table.unique},
                         folder.path(name + ".DBF"), ntx, std::ref(percent), records);
  }
  if (st.ok()) st = open_work(folder, name);
  if (st.ok() && !table.key.empty()) st = store().table(latin1_upper(name))->AttachIndex(ntx);
  return st.ok() || failed(name, st);
}

void cancel_empty_lfces006() {
  close_work_tables();
  USAR("SS");
  USAR("CTR");
  MENSAGEM2({"                      Leia com atenção:                         ", " ",
             "  O arquivo LFCES006.TXT não possui linhas para processamento!  ", " ",
             "      Desta forma o KAV não importa nenhum estabelecimento!     ", " ",
             "  Entre em contato com a equipe do CNES e informe o ocorrido!   ", " ",
             "                  !!!IMPORTAÇÃO CANCELADA!!!                    "},
            "ESPERE");
}

bool make_staging(const WorkFolder& folder) {
  for (const StagingTable& table : staging_tables()) {
    const int col = area_line("Criando " + std::string(table.name) + ".DBF");
    std::vector<xbase::FieldDef> fields;
    Status st = staging_fields(table, &fields);
    if (st.ok()) st = create_empty(folder, table.name, fields);
    if (st.ok()) st = open_work(folder, table.name);
    for (const StagingIndex& ix : table.indexes) {
      if (st.ok()) st = add_index(folder, table.name, ix.tag, ix.key, false, col);
    }
    if (st.ok() && !table.indexes.empty()) st = store().table(table.name)->SetOrder(1);
    if (!st.ok()) return failed(std::string(table.name), st);
  }
  return true;
}

// profterc from profterc.txt when the archive brought one, else empty: a
// table of an earlier run never stands in for a missing file.
bool make_profterc(const WorkFolder& folder, const std::string& competence) {
  const KitTable& table = profterc_table();
  if (resolve_path(folder.path(kProftercFile))) {
    uint64_t records = 0;
    return load_table(folder, table, competence, 0, &records);
  }
  KitLayout layout;
  Status st = kit_layout(table.file, competence, &layout);
  if (st.ok()) st = create_empty(folder, table.file, layout.table_fields());
  if (st.ok()) st = open_indexed(folder, table.file, table.key, table.unique, kQuiet);
  return st.ok() || failed(std::string(table.file), st);
}

// LFCESKAV1 as the archive brought it up to 201407; empty afterwards.
bool make_lfceskav1(const WorkFolder& folder, const std::string& competence) {
  Status st;
  if (competence > "201407") st = create_empty(folder, kLfceskav1File, lfceskav1_fields());
  if (st.ok()) st = open_indexed(folder, kLfceskav1File, kLfceskav1Key, false, kQuiet);
  return st.ok() || failed(std::string(kLfceskav1File), st);
}

}  // namespace

KitLoad CRIA_TABELAS_TEMPORARIAS(const CnesImportRun& run, const std::string& relative_folder) {
  const WorkFolder folder(relative_folder);
  clear_area();
  area_put("...Preparando a importacao...");
  if (!make_erros(folder)) return KitLoad::kFailed;
  uint64_t lfces006_lines = 0;
  for (const KitTable& table : kit_load_tables(run.competence)) {
    uint64_t records = 0;
    if (!load_table(folder, table, run.competence, kKitTrailerSize, &records)) {
      return KitLoad::kFailed;
    }
    if (latin1_upper(table.file) == "LFCES006") lfces006_lines = records;
  }
  if (lfces006_lines == 0) {
    cancel_empty_lfces006();
    return KitLoad::kCancelled;
  }
  if (!make_staging(folder) || !make_profterc(folder, run.competence) ||
      !make_lfceskav1(folder, run.competence)) {
    return KitLoad::kFailed;
  }
  return KitLoad::kLoaded;
}

}  // namespace kav
