#include "budget/budget_reading.h"

#include <filesystem>

#include "budget/budget_file.h"
#include "budget/zembra_version.h"
#include "shell/message.h"

namespace kav {

namespace {

class FileReading {
 public:
  FileReading(const std::string& path, std::string_view open, uint32_t file, BudgetStage* stage)
      : path_(path), name_(std::filesystem::path(path).filename().string()),
        reader_(budget_scrambling(open)), file_(file), stage_(*stage) {}

  FileRead Run(const ReadingShown& shown, uint64_t* rows, DiscardedFile* discarded) {
    *rows = 0;
    if (!reader_.Open(path_).ok()) return Failed(name_, "ERRO DE ABERTURA");
    bool budget_file = false;
    if (!reader_.ReadHeader(&budget_file, &version_).ok()) return Failed(path_, "ERRO DE LEITURA");
    if (!budget_file || !zembra_version_at_least(version_, kMinimumZembraVersion)) {
      MENSAGEM2({"ARQUIVO " + path_ + ", NAO FOI GERADO PELO ZEMBRA. VERSAO " +
                     std::string(kMinimumZembraVersion),
                 "UTILIZE A VERSAO MAIS ATUAL DO ZEMBRA. E GERE-O NOVAMENTE!"});
      return FileRead::kFailed;
    }
    std::string record;
    for (;;) {
      BudgetFileReader::Next next;
      if (!reader_.Read(&next, &record).ok()) return Failed(path_, "ERRO DE LEITURA");
      if (next == BudgetFileReader::Next::kEnd) break;
      if (next == BudgetFileReader::Next::kBadCheck) {
        stage_.Discard(file_);
        *rows = 0;
        *discarded = DiscardedFile{name_, reader_.line(), record};
        return FileRead::kDiscarded;
      }
      if (Status st = stage_.Add(record, file_); !st.ok()) {
        MENSAGEM("ESPERE", "ARQUIVO " + name_ + " LINHA " + std::to_string(reader_.line()) + ": " +
                               st.message());
        return FileRead::kFailed;
      }
      ++*rows;
      if (shown && reader_.line() % 1024 == 0) shown(reader_.line(), version_);
    }
    if (shown) shown(reader_.line(), version_);
    return FileRead::kTaken;
  }

 private:
  FileRead Failed(const std::string& named, const char* what) {
    MENSAGEM("ESPERE", "ARQUIVO " + named + " - " + what + " : " + std::to_string(reader_.errno_value()));
    return FileRead::kFailed;
  }

  const std::string& path_;
  std::string name_;
  BudgetFileReader reader_;
  uint32_t file_;
  BudgetStage& stage_;
  std::string version_;
};

}  // namespace

FileRead read_budget_file(const std::string& path, std::string_view open_competence, uint32_t file,
                          BudgetStage* stage, const ReadingShown& shown, uint64_t* rows,
                          DiscardedFile* discarded) {
  return FileReading(path, open_competence, file, stage).Run(shown, rows, discarded);
}

}  // namespace kav
