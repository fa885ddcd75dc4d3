#include "budget/budget_reading.h"

#include <thread>

#include "base/background.h"
#include "base/file_system.h"
#include "base/handoff.h"
#include "budget/budget_file.h"
#include "budget/input_file.h"
#include "budget/zembra_version.h"
#include "shell/toolkit/message.h"

namespace kav {

namespace {

constexpr size_t kBatchRecords = 4096;
constexpr size_t kBatchesAhead = 4;

// Records read in a row, and how the reading stopped after them.
struct ReadBatch {
  enum class Stop { kNone, kEnd, kBadCheck, kCut, kReadError };
  std::string records;      // plain records of kBudgetRecordWidth characters
  uint64_t first_line = 0;  // of the first record
  Stop stop = Stop::kNone;
  std::string bad_record;   // kBadCheck, kCut: the record, on the line after the others
};

// The records are read and unscrambled by a thread of their own, a batch
// ahead of their staging.
class FileReading {
 public:
  FileReading(const std::string& path, std::string_view open, uint32_t file, BudgetStage* stage)
      : path_(path), name_(base_name(path)),
        reader_(budget_scrambling(open)), file_(file), stage_(*stage) {}

  FileRead Run(const ReadingShown& shown, uint64_t* rows, DiscardedFile* discarded) {
    *rows = 0;
    if (const Status st = reader_.Open(path_); !st.ok()) return Failed(name_, "ERRO DE ABERTURA", st);
    bool budget_file = false;
    if (!reader_.ReadHeader(&budget_file, &version_).ok()) return ReadFailed();
    if (!budget_file || !zembra_version_at_least(version_, kMinimumZembraVersion)) {
      MENSAGEM2({"ARQUIVO " + path_ + ", NAO FOI GERADO PELO ZEMBRA. VERSAO " +
                     std::string(kMinimumZembraVersion),
                 "UTILIZE A VERSAO MAIS ATUAL DO ZEMBRA. E GERE-O NOVAMENTE!"});
      return FileRead::kFailed;
    }
    Handoff<ReadBatch> batches(kBatchesAhead);
    std::thread ahead;  // without one, a batch at a time here
    start_thread(&ahead, [this, &batches] { ReadAhead(&batches); });
    const FileRead read = Stage(ahead.joinable() ? &batches : nullptr, shown, rows, discarded);
    batches.Close();  // the reader stops where it is
    if (ahead.joinable()) ahead.join();
    if (read_error_) return ReadFailed();
    return read;
  }

 private:
  void ReadAhead(Handoff<ReadBatch>* batches) {
    for (;;) {
      ReadBatch b;
      Read(&b);
      const bool last = b.stop != ReadBatch::Stop::kNone;
      if (!batches->Put(std::move(b)) || last) break;
    }
    batches->Close();
  }

  void Read(ReadBatch* b) {
    b->first_line = reader_.line() + 1;
    b->records.reserve(kBatchRecords * kBudgetRecordWidth);
    std::string record;
    for (size_t n = 0; n < kBatchRecords && b->stop == ReadBatch::Stop::kNone; ++n) {
      BudgetFileReader::Next next;
      if (!reader_.Read(&next, &record).ok()) b->stop = ReadBatch::Stop::kReadError;
      else if (next == BudgetFileReader::Next::kEnd) b->stop = ReadBatch::Stop::kEnd;
      else if (next == BudgetFileReader::Next::kBadCheck) b->stop = ReadBatch::Stop::kBadCheck;
      else if (next == BudgetFileReader::Next::kCut) b->stop = ReadBatch::Stop::kCut;
      else b->records += record;
    }
    if (b->stop == ReadBatch::Stop::kBadCheck || b->stop == ReadBatch::Stop::kCut)
      b->bad_record = std::move(record);
  }

  // Stages the batches as they come (read here when `batches` is null).
  FileRead Stage(Handoff<ReadBatch>* batches, const ReadingShown& shown, uint64_t* rows,
                 DiscardedFile* discarded) {
    ReadBatch b;
    for (;;) {
      if (batches == nullptr) {
        Read(&b);
      } else if (!batches->Take(&b)) {  // the reader ended without saying how
        read_error_ = true;
        return FileRead::kFailed;
      }
      uint64_t line = b.first_line;
      for (size_t at = 0; at < b.records.size(); at += kBudgetRecordWidth, ++line) {
        if (Status st = stage_.Add(std::string_view(b.records).substr(at, kBudgetRecordWidth), file_);
            !st.ok()) {
          MENSAGEM(ESPERE, "ARQUIVO " + name_ + " LINHA " + std::to_string(line) + ": " + st.message());
          return FileRead::kFailed;
        }
        ++*rows;
        if (shown && line % 1024 == 0) shown(line, version_);
      }
      // After the last batch the reader stands still: its line is the last read.
      switch (b.stop) {
        case ReadBatch::Stop::kNone: break;
        case ReadBatch::Stop::kEnd:
          if (shown) shown(reader_.line(), version_);
          return FileRead::kTaken;
        case ReadBatch::Stop::kBadCheck:
        case ReadBatch::Stop::kCut:
          stage_.Discard(file_);
          *rows = 0;
          *discarded = DiscardedFile{name_, reader_.line(), b.bad_record,
                                     b.stop == ReadBatch::Stop::kCut ? "REGISTRO INCOMPLETO"
                                                                     : "CHECAGEM INVALIDA"};
          return FileRead::kDiscarded;
        case ReadBatch::Stop::kReadError:
          read_error_ = true;
          return FileRead::kFailed;
      }
      b = ReadBatch();
    }
  }

  FileRead Failed(const std::string& named, const char* what, const Status& st) {
    MENSAGEM(ESPERE, file_failure(named, what, st));
    return FileRead::kFailed;
  }

  // The reader has stopped: its status tells why.
  FileRead ReadFailed() { return Failed(path_, "ERRO DE LEITURA", reader_.status()); }

  const std::string& path_;
  std::string name_;
  BudgetFileReader reader_;
  uint32_t file_;
  BudgetStage& stage_;
  std::string version_;
  bool read_error_ = false;  // told once the reader has stopped
};

}  // namespace

FileRead read_budget_file(const std::string& path, std::string_view open_competence, uint32_t file,
                          BudgetStage* stage, const ReadingShown& shown, uint64_t* rows,
                          DiscardedFile* discarded) {
  return FileReading(path, open_competence, file, stage).Run(shown, rows, discarded);
}

}  // namespace kav
