#include "budget/budget_reading.h"

#include <filesystem>

#include "budget/budget_file.h"
#include "budget/budget_work_tables.h"
#include "budget/table_numbers.h"
#include "budget/zembra_version.h"
#include "shell/dbf_cursor.h"
#include "shell/message.h"
#include "store/store_global.h"

namespace kav {

namespace {

enum Column { kUps, kCmp, kTpfin, kPa, kQt, kNapu, kVu, kVl, kArq, kVers, kChk1, kChk2, kLine };
constexpr const char* kNames[] = {"IPUL_UPS", "IPUL_CMP",  "IPUL_TPFIN", "IPUL_PA",  "IPUL_QT_O",
                                  "IPUL_NAPU", "IPUL_VU_O", "IPUL_VL_O", "IPUL_ARQ", "IPUL_VERS",
                                  "IPUL_CHK1", "IPUL_CHK2", "IPUL_LINE"};

class FileReading {
 public:
  FileReading(const std::string& path, std::string_view open)
      : path_(path), name_(std::filesystem::path(path).filename().string()),
        reader_(budget_scrambling(open)), t_(*store().table(ipul_table().alias)) {
    for (size_t i = 0; i < std::size(kNames); ++i) check(field_index(t_, kNames[i], &at_[i]));
  }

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
    const uint32_t first = t_.record_count() + 1;
    std::string record;
    for (;;) {
      BudgetFileReader::Next next;
      if (!reader_.Read(&next, &record).ok()) return Failed(path_, "ERRO DE LEITURA");
      if (next == BudgetFileReader::Next::kEnd) break;
      if (next == BudgetFileReader::Next::kBadCheck) {
        Discard(first);
        *rows = 0;
        *discarded = DiscardedFile{name_, reader_.line(), record};
        return FileRead::kDiscarded;
      }
      if (Status st = Append(record); !st.ok()) {
        MENSAGEM("ESPERE", "ARQUIVO " + name_ + " LINHA " + std::to_string(reader_.line()) + ": " +
                               st.message());
        return FileRead::kFailed;
      }
      ++*rows;
      if (shown && reader_.line() % 1024 == 0) shown(reader_.line(), version_);
    }
    if (shown) shown(reader_.line(), version_);
    check(t_.Flush());
    return FileRead::kTaken;
  }

 private:
  // A number too wide for its field is an Invalid status; storage
  // failures end the program.
  Status Append(const std::string& r) {
    const auto text = [&](Column c, std::string_view v) { check(t_.put_raw(at_[c], v)); };
    const auto number = [&](Column c, BudgetField f, int scale) {
      return put_digits(t_, at_[c], budget_field(r, f), scale);
    };
    check(t_.Append());
    text(kUps, budget_field(r, BudgetField::kEstablishment));
    text(kCmp, budget_field(r, BudgetField::kCompetence));
    text(kTpfin, budget_field(r, BudgetField::kFinancing));
    text(kPa, budget_field(r, BudgetField::kProcedure));
    text(kNapu, budget_field(r, BudgetField::kLevel));
    text(kArq, name_);
    text(kVers, version_);
    text(kChk1, budget_field(r, BudgetField::kCheck));
    text(kChk2, std::to_string(reader_.check_value()));
    check(put_scaled(t_, at_[kLine], int64_t(reader_.line()), 0));
    KAV_RETURN_IF_ERROR(number(kQt, BudgetField::kQuantity, 0));
    KAV_RETURN_IF_ERROR(number(kVu, BudgetField::kUnitCents, 2));
    return number(kVl, BudgetField::kTotalCents, 2);
  }

  // Every row taken from this file goes.
  void Discard(uint32_t first) {
    for (uint32_t n = first; n <= t_.record_count(); ++n) {
      check(t_.GoTo(n));
      check(t_.Delete());
    }
    check(t_.Flush());
  }

  FileRead Failed(const std::string& named, const char* what) {
    MENSAGEM("ESPERE", "ARQUIVO " + named + " - " + what + " : " + std::to_string(reader_.errno_value()));
    return FileRead::kFailed;
  }

  static void check(const Status& st) {
    if (!st.ok()) storage_failure(st);
  }

  const std::string& path_;
  std::string name_;
  BudgetFileReader reader_;
  xbase::Table& t_;
  int at_[std::size(kNames)] = {};
  std::string version_;
};

}  // namespace

FileRead read_budget_file(const std::string& path, std::string_view open_competence,
                          const ReadingShown& shown, uint64_t* rows, DiscardedFile* discarded) {
  return FileReading(path, open_competence).Run(shown, rows, discarded);
}

}  // namespace kav
