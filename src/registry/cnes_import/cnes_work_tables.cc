#include "registry/cnes_import/cnes_work_tables.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "base/background.h"
#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/kit_text_load.h"
#include "registry/cnes_import/progress_area.h"
#include "registry/cnes_import/registry_staging_tables.h"
#include "registry/cnes_import/terceiros_archive.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/message.h"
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
  if (!st.ok()) MENSAGEM(ESPERE, "ERRO AO FECHAR AS TABELAS : " + st.message());
}

namespace {

bool failed(const std::string& what, const Status& st) {
  area_line("ERRO EM " + what + " : " + st.message());
  MENSAGEM(ESPERE, "ERRO AO CRIAR AS TABELAS DE TRABALHO - IMPORTACAO CANCELADA!");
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
    (void)file_system().RemoveFile(folder.path(std::string(file) + extension));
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

// A kit file and what its load takes: its text, its layout in the
// competence, and the table and index it is loaded into.
struct KitFileLoad {
  std::string name, text, table_path, index_path;
  Status layout_found;
  KitLayout layout;
  TextLoad how;
};

KitFileLoad kit_file_load(const WorkFolder& folder, const KitTable& table,
                          const std::string& competence, size_t trailer) {
  KitFileLoad f;
  f.name = std::string(table.file);
  f.text = resolve_or_same(folder.path(latin1_upper(f.name) + ".TXT"));
  f.table_path = folder.path(f.name + ".DBF");
  f.index_path = folder.path(f.name + ".NTX");
  f.layout_found = kit_layout(f.name, competence, &f.layout);
  f.how = TextLoad{table.keeps_header, trailer, table.key, table.unique};
  return f;
}

// A kit file of AsideLoads and, when it is loaded aside, what its load
// gave and its progress as it came, to be shown in its turn.
struct AsideLoad {
  KitFileLoad file;
  bool aside = false;  // loaded by AsideLoads (else in its turn)
  bool done = false;
  Status status;
  uint64_t records = 0;
  TextAside files;  // what is left aside; cleared once put in place
  std::vector<std::pair<uint64_t, uint64_t>> progress;
};

// Loads the text of `file` and opens its table indexed; *records gets its
// record count. `loaded`: the file was loaded aside already, and is put in
// place here.
bool load_table(const WorkFolder& folder, const KitFileLoad& file, uint64_t* records,
                AsideLoad* loaded = nullptr) {
  const int col = area_line("Importando " + file.name + ".TXT");
  PercentShown percent(col);
  (void)store().workspace().Close(latin1_upper(file.name));
  Status st;
  if (loaded) {
    for (const auto& [done, total] : loaded->progress) percent(done, total);
    *records = loaded->records;
    st = loaded->status;
    if (st.ok()) st = put_in_place(loaded->files);
    loaded->files = TextAside{};
  } else {
    st = file.layout_found;
    if (st.ok()) {
      st = load_text_table(file.text, file.layout, file.how, file.table_path, file.index_path,
                           std::ref(percent), records);
    }
  }
  if (st.ok()) st = open_work(folder, file.name);
  if (st.ok() && !file.how.key.empty()) {
    st = store().table(latin1_upper(file.name))->AttachIndex(file.index_path);
  }
  return st.ok() || failed(file.name, st);
}

// The small kit files, loaded beside their tables by a few threads while
// the run goes on, so that their writes to disk are waited for together.
// Each is put in place in its turn by load_table(). At the end the threads
// are waited for and whatever was not put in place is removed.
class AsideLoads {
 public:
  AsideLoads(const WorkFolder& folder, const std::vector<KitTable>& tables,
             const std::string& competence)
      : loads_(tables.size()) {
    for (size_t i = 0; i < tables.size(); ++i) {
      AsideLoad& l = loads_[i];
      l.file = kit_file_load(folder, tables[i], competence, kKitTrailerSize);
      FileInfo info;
      l.aside = l.file.layout_found.ok() && file_system().Stat(l.file.text, &info).ok() &&
                info.size <= kAsideBytes;
    }
    for (int i = 0; i < kThreads; ++i) {
      std::thread t;
      if (!start_thread(&t, [this] { Run(); })) break;
      threads_.push_back(std::move(t));
    }
    if (threads_.empty()) {  // no thread: every file is loaded in its turn
      for (AsideLoad& l : loads_) l.aside = false;
    }
  }

  ~AsideLoads() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    for (std::thread& t : threads_) t.join();
    for (const AsideLoad& l : loads_) remove_aside(l.files);
  }

  const KitFileLoad& file(size_t i) const { return loads_[i].file; }

  // The load of the i-th file once done when it is loaded aside, else
  // nullptr (it is loaded in its turn).
  AsideLoad* Wait(size_t i) {
    AsideLoad& l = loads_[i];
    if (!l.aside) return nullptr;
    std::unique_lock<std::mutex> lock(mu_);
    done_.wait(lock, [&] { return l.done; });
    return &l;
  }

 private:
  static constexpr uint64_t kAsideBytes = 4 << 20;
  static constexpr int kThreads = 4;

  // Takes the files to load aside one by one. A load's results are its
  // thread's alone until `done` is set.
  void Run() {
    for (;;) {
      AsideLoad* l = nullptr;
      {
        std::lock_guard<std::mutex> lock(mu_);
        while (next_ < loads_.size() && !loads_[next_].aside) ++next_;
        if (stop_ || next_ == loads_.size()) return;
        l = &loads_[next_++];
      }
      const KitFileLoad& f = l->file;
      l->status = load_text_aside(
          f.text, f.layout, f.how, f.table_path, f.index_path,
          [l](uint64_t done, uint64_t total) { l->progress.push_back({done, total}); },
          &l->records, &l->files);
      std::lock_guard<std::mutex> lock(mu_);
      l->done = true;
      done_.notify_all();
    }
  }

  std::vector<AsideLoad> loads_;
  std::vector<std::thread> threads_;
  std::mutex mu_;
  std::condition_variable done_;
  size_t next_ = 0;
  bool stop_ = false;
};

void cancel_empty_lfces006() {
  close_work_tables();
  USAR("SS");
  USAR("CTR");
  MENSAGEM2({"                      Leia com atenção:                         ", " ",
             "  O arquivo LFCES006.TXT não possui linhas para processamento!  ", " ",
             "      Desta forma o KAV não importa nenhum estabelecimento!     ", " ",
             "  Entre em contato com a equipe do CNES e informe o ocorrido!   ", " ",
             "                  !!!IMPORTAÇÃO CANCELADA!!!                    "},
            ESPERE);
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
    return load_table(folder, kit_file_load(folder, table, competence, 0), &records);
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
  {
    const std::vector<KitTable> tables = kit_load_tables(run.competence);
    AsideLoads aside(folder, tables, run.competence);
    for (size_t i = 0; i < tables.size(); ++i) {
      uint64_t records = 0;
      if (!load_table(folder, aside.file(i), &records, aside.Wait(i))) {
        return KitLoad::kFailed;
      }
      if (latin1_upper(tables[i].file) == "LFCES006") lfces006_lines = records;
    }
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
