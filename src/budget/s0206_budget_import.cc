#include "budget/s0206_budget_import.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "budget/budget_critique.h"
#include "budget/budget_load.h"
#include "budget/budget_reading.h"
#include "budget/budget_replacement.h"
#include "budget/budget_stage.h"
#include "budget/budget_work_tables.h"
#include "budget/values_file.h"
#include "shell/common/folder_prompts.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/pick_list.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kExtension = "IMP";

struct BudgetFileEntry {
  std::string name;
  std::string item;  // as the pick list shows it
};

// The files of `folder` with the extension IMP (any case), by name.
std::vector<BudgetFileEntry> budget_files(const std::string& folder) {
  std::vector<BudgetFileEntry> files;
  for (const FileInfo& f : regular_files(folder)) {
    const size_t dot = f.name.rfind('.');
    if (dot == std::string::npos || latin1_upper(f.name.substr(dot + 1)) != kExtension) continue;
    const std::optional<DateTime> when = local_date_time(f.mtime());
    std::string shown = f.name;
    shown.resize(std::max<size_t>(shown.size(), 12), ' ');
    files.push_back({f.name, shown + " - " + (when ? when->date.display() : std::string(10, ' ')) +
                                 " - " + std::to_string(f.size)});
  }
  std::sort(files.begin(), files.end(),
            [](const BudgetFileEntry& a, const BudgetFileEntry& b) { return a.name < b.name; });
  return files;
}

// The work table of the values of one attempt, removed when it ends.
struct ValuesWorkTable {
  ValuesWorkTable() {
    xbase::Table* t = nullptr;
    end_on_failure(create_work_table(vpal_table(), &t));
  }
  ~ValuesWorkTable() { drop_work_table(vpal_table()); }
};

class BudgetImport {
 public:
  explicit BudgetImport(std::string open) : open_(std::move(open)) {}

  bool Run() {
    for (;;) {
      std::string folder;
      std::vector<std::string> chosen;
      if (!Choose(&folder, &chosen)) return false;
      if (chosen.empty()) continue;
      ValuesWorkTable values;
      stage_ = std::make_unique<BudgetStage>(store().path("S_IPUL"));
      if (!ReadAll(folder, chosen)) return false;
      if (rows_ == 0) {
        NothingRead();
        continue;
      }
      return Critique() && Load();
    }
  }

 private:
  // The folder and the files chosen in it; false on Esc.
  bool Choose(std::string* folder, std::vector<std::string>* chosen) {
    MENSAGEM(AVISE, "DRIVE DE ORIGEM DA IMPORTACAO");
    if (!VERIF_DRV(folder)) return false;
    const Attr a = current_scheme().normal;
    screen().put(9, 1, "        DRIVE E CAMINHO DE ORIGEM : " + *folder, a);
    screen().put(10, 1, std::string("        EXTENSAO DO(S) ARQUIVO(S) A IMPORTAR      : ") + kExtension, a);
    const std::vector<BudgetFileEntry> files = budget_files(*folder);
    if (files.empty()) {
      MENSAGEM(ESPERE, "NAO FOI ENCONTRADO NENHUM ARQUIVO");
      return true;
    }
    std::vector<std::string> items, marked;
    for (const BudgetFileEntry& f : files) items.push_back(f.item);
    APOP2(12, 15, 20, 65, items, marked, true);
    for (const BudgetFileEntry& f : files)
      if (std::find(marked.begin(), marked.end(), f.item) != marked.end()) chosen->push_back(f.name);
    return true;
  }

  // Stages the chosen files' rows and reads their values files into
  // S_VPAL; false when one of them ends the import (shown).
  bool ReadAll(const std::string& folder, const std::vector<std::string>& chosen) {
    rows_ = 0;
    staged_ = false;
    found_ = ReadFindings();
    files_ = chosen;
    for (uint32_t file = 0; file < chosen.size(); ++file) {
      const std::string& name = chosen[file];
      const std::string path = folder + name;
      const auto values = resolve_path(values_file_path(path, open_));
      if (!values) {
        MENSAGEM2({"ARQUIVO " + name + ", NAO FOI GERADO PELO ZEMBRA.",
                   "UTILIZE A VERSAO MAIS ATUAL DO ZEMBRA. E GERE-O NOVAMENTE!"});
        return false;
      }
      uint64_t rows = 0;
      DiscardedFile discarded;
      switch (read_budget_file(path, open_, file, stage_.get(), ShowReading, &rows, &discarded)) {
        case FileRead::kFailed: return false;
        case FileRead::kDiscarded: found_.discarded.push_back(discarded); continue;
        case FileRead::kTaken: break;
      }
      rows_ += rows;
      std::vector<RefusedLine> refused;
      const ValuesStage stage = IMPORTA_VPA_ZEMBRA(*values, path, open_, &refused);
      if (stage == ValuesStage::kRefused) return false;
      if (stage == ValuesStage::kStaged) {
        staged_ = true;
        found_.refused = std::move(refused);  // of the values staged, in place of those before
      }
    }
    return true;
  }

  static void ShowReading(uint64_t line, const std::string& version) {
    char text[64];
    std::snprintf(text, sizeof text, "LINHA: %8llu  VERSAO: %s", (unsigned long long)line,
                  version.c_str());
    screen().put(20, 30, text, current_scheme().normal);
    shell().console->refresh();
  }

  void NothingRead() {
    for (const DiscardedFile& d : found_.discarded)
      MENSAGEM(ESPERE, "ARQUIVO " + d.file + " DESCARTADO: " + d.what + " NA LINHA " +
                           std::to_string(d.line));
    MENSAGEM(ESPERE, "ARQUIVO(s) SEM ORCAMENTO VALIDO OU VAZIO");
  }

  bool Critique() {
    MENSAGEM(AVISE, "ORDENANDO O ORCAMENTO LIDO");
    if (!budget_critique(*stage_, files_, found_, open_, &kept_)) return false;
    if (kept_.counts.correct > 0) return true;
    MENSAGEM(ESPERE, "NADA A IMPORTAR, VEJA A LISTAGEM DA CRITICA");
    return false;
  }

  // Writes the new budget table and, with staged values, the new value
  // table, each with its indexes, beside the ones in use, and puts them in
  // their places together; the value table is opened first so that neither
  // is written when it cannot be.
  bool Load() {
    if (staged_ && !USAR("VPA")) return false;
    FileSetReplacement set(store().context().folder, kNewBudgetFolder);
    const Status begun = set.Begin();
    if (!begun.ok()) {
      MENSAGEM(ESPERE, "ORCAMENTO NAO GRAVADO: " + begun.message());
      return false;
    }
    FESCALA(SALVA, "GRAVANDO O ORCAMENTO");
    const bool loaded = load_budget_rows(*stage_, kept_, open_, [](uint64_t done, uint64_t total) {
      FESCALA(gauge_percent(done, total));
    });
    FESCALA(RESTAURA);
    stage_.reset();
    if (!loaded || (staged_ && !commit_staged_values(open_))) return false;
    for (const char* alias : {"IPU", "VPA"}) end_on_failure(store().workspace().Close(alias));
    end_on_failure(set.Commit());
    if (!USAR("IPU")) return false;
    MENSAGEM(ESPERE, "FIM DE IMPORTACAO");
    return true;
  }

  std::string open_;
  std::unique_ptr<BudgetStage> stage_;
  std::vector<std::string> files_;  // chosen, by number
  CritiqueResult kept_;
  uint64_t rows_ = 0;  // read
  bool staged_ = false;
  ReadFindings found_;
};

}  // namespace

bool S0206() {
  CABEC("0206", "IMPORTACAO DE ORCAMENTO AMBULATORIAL");
  if (!USAR("CTR")) return false;
  if (control_field("CTR", "CTR_PRD") != "A") {
    MENSAGEM2({"O VALOR BRUTO JA FOI PROCESSADO.",
               "SE NECESSARIO, RETORNE BACKUP DE ANTES DO VALOR BRUTO"});
    return false;
  }
  return BudgetImport(control_field("CTR", "CTR_MVM")).Run();
}

}  // namespace kav
