#include "budget/budget_load.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/batch_worker.h"
#include "base/money.h"
#include "base/val.h"
#include "budget/budget_critique.h"
#include "budget/budget_replacement.h"
#include "budget/budget_stage.h"
#include "store/table_numbers.h"
#include "shell/toolkit/dbf_cursor.h"
#include "store/catalog.h"
#include "store/milliseconds.h"
#include "store/record_checksum.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr size_t kBatchBytes = 1 << 20;

// The IPU fields a staged row fills, with their widths there.
enum Column { kUid, kCmp, kTpfin, kPa, kNapu, kQt, kVu, kVl, kZembra, kAux };
constexpr struct {
  const char* name;
  int width;
} kColumns[] = {{"IPU_UID", 7},  {"IPU_CMP", 6},   {"IPU_TPFIN", 1}, {"IPU_PA", 9},
                {"IPU_NAPU", 1}, {"IPU_QT_O", 8},  {"IPU_VU_O", 15}, {"IPU_VL_O", 15},
                {"IPU_ZEMBRA", 1}, {"IPU_AUX", 21}};
// The amounts a new row starts at zero.
constexpr const char* kZeroNames[] = {"IPU_QT_P", "IPU_VL_P", "IPU_QT_A", "IPU_VL_A",
                                      "IPU_VLAEST", "IPU_VLPEST", "IPU_VLOE", "IPU_VL_J"};

// An aggregate row being built: the sum of the rows of one group,
// subgroup or form of organisation.
struct Aggregate {
  int64_t quantity = 0, cents = 0;
  std::string first_procedure;
};

// The aggregate code of a procedure of level "1", "2" or "3" (its first 2,
// 4 or 6 digits padded with "0"), or "" when it has none.
std::string aggregate_of(std::string_view procedure, std::string_view level) {
  static constexpr std::pair<char, size_t> kPrefix[] = {{'1', 2}, {'2', 4}, {'3', 6}};
  if (procedure.size() != 9 || procedure.substr(6) == "000" || level.size() != 1) return "";
  for (const auto& [lvl, length] : kPrefix)
    if (level[0] == lvl) return std::string(procedure.substr(0, length)) + std::string(9 - length, '0');
  return "";
}

// The level of an aggregate code by the length of its prefix.
const char* aggregate_level(std::string_view code) {
  if (code.substr(2) == "0000000") return "1";
  if (code.substr(4) == "00000") return "2";
  return "3";
}

// Formats the IPU records of the staged rows; the batches are appended by
// a BatchWorker on a thread of its own, so that the table is not touched
// here meanwhile.
class Loader {
 public:
  Loader(xbase::Table& ipu, std::string_view open) : ipu_(ipu), open_(open) {}

  // The layout of IPU; a field missing or of another width is Corrupt.
  Status Bind() {
    KAV_RETURN_IF_ERROR(RecordChecksum::Bind(ipu_, budget_checksum(), &checksum_));
    int chksm = 0;
    KAV_RETURN_IF_ERROR(field_index(ipu_, budget_checksum().checksum_field, &chksm));
    checksum_at_ = size_t(offset(chksm));
    blank_.assign(size_t(ipu_.record_length()), ' ');
    for (size_t i = 0; i < std::size(kColumns); ++i) {
      int f = 0;
      KAV_RETURN_IF_ERROR(field_index(ipu_, kColumns[i].name, &f));
      def_[i] = def(f);
      offset_[i] = size_t(offset(f));
      if (def_[i].width != kColumns[i].width)
        return Status::Corrupt(std::string("campo ") + kColumns[i].name + " de tamanho inesperado em " +
                               ipu_.path());
    }
    for (const char* name : kZeroNames) {
      int f = 0;
      std::string zero;
      KAV_RETURN_IF_ERROR(field_index(ipu_, name, &f));
      KAV_RETURN_IF_ERROR(scaled_text(def(f), 0, def(f).decimals, &zero));
      blank_.replace(size_t(offset(f)), zero.size(), zero);
    }
    return Status::Ok();
  }

  // The stage's last walk. The table is appended to by another thread until
  // the end, whatever happens here.
  Status Run(BudgetStage& stage, const std::vector<bool>& dropped, uint64_t rows,
             const LoadProgress& progress) {
    BatchWorker<std::string> appender(std::string(),
                                      [&](std::string& b) { return ipu_.AppendRecords(b); });
    appender_ = &appender;
    batch_ = appender.Take();
    batch_.clear();
    const Status walked = Walk(stage, dropped, rows, progress);
    const Status appended = appender.Finish();
    appender_ = nullptr;
    return walked.ok() ? appended : walked;
  }

 private:
  Status Walk(BudgetStage& stage, const std::vector<bool>& dropped, uint64_t rows,
              const LoadProgress& progress) {
    uint64_t done = 0;
    size_t position = 0;
    KAV_RETURN_IF_ERROR(stage.Rewind(true));
    for (;;) {
      StagedRow row;
      bool more = false;
      KAV_RETURN_IF_ERROR(stage.Next(&row, &more));
      if (!more) break;
      if (dropped[position++]) continue;
      if (row.establishment() != establishment_) {
        KAV_RETURN_IF_ERROR(Flush());
        establishment_ = std::string(row.establishment());
      }
      Row(row);
      if (++done % 4096 == 0 && progress) progress(done, rows);
    }
    KAV_RETURN_IF_ERROR(Flush());
    Append();
    if (progress) progress(done, rows);
    return Status::Ok();
  }

  const xbase::FieldDef& def(int field) const { return ipu_.fields()[size_t(field)].def; }
  int offset(int field) const { return ipu_.fields()[size_t(field)].offset; }

  // A new record in the batch, with the blanks and zeros of a new row.
  char* NewRecord() {
    if (batch_.size() >= kBatchBytes) Append();
    if (batch_.capacity() < kBatchBytes + blank_.size()) batch_.reserve(kBatchBytes + blank_.size());
    batch_.append(blank_);
    return batch_.data() + batch_.size() - blank_.size();
  }

  // Puts a value in a field, padded with blanks.
  void Put(char* record, Column c, std::string_view v) {
    char* p = record + offset_[c];
    const size_t width = size_t(kColumns[c].width), n = std::min(v.size(), width);
    std::memcpy(p, v.data(), n);
    std::memset(p + n, ' ', width - n);
  }

  void Append() {
    if (batch_.empty()) return;
    appender_->Give(std::move(batch_));
    batch_ = appender_->Take();
    batch_.clear();
  }

  void Row(const StagedRow& row) {
    char* r = NewRecord();
    for (const auto& [c, v] : {std::pair{kUid, row.establishment()}, {kCmp, row.competence()},
                               {kTpfin, row.financing()}, {kPa, row.procedure()}, {kNapu, row.level()},
                               {kQt, row.quantity()}, {kVu, row.unit()}, {kVl, row.total()}})
      std::memcpy(r + offset_[c], v.data(), v.size());  // the staged widths are IPU's
    r[offset_[kZembra]] = 'S';
    // The salt, digits of the millisecond count, changes every ten
    // milliseconds: reading the clock every 256 rows follows it closely.
    if (stamped_++ % 256 == 0) salt_ = MILLISECONDS();
    const std::string sum = checksum_.compute(std::string_view(r, blank_.size()), salt_);
    std::memcpy(r + checksum_at_, sum.data(), sum.size());

    const std::string_view pa = row.procedure(), tpfin = row.financing();
    if (pa.substr(6) == "000") file_codes_.insert(std::string(tpfin) + std::string(pa));
    const std::string code = aggregate_of(pa, row.level());
    if (code.empty()) return;
    Aggregate& a = aggregates_[std::string(tpfin) + code];
    if (a.first_procedure.empty()) a.first_procedure = std::string(pa);
    a.quantity += val_scaled(row.quantity(), 0);
    a.cents += val_scaled(row.total(), 2);
  }

  // Writes the aggregate rows of the establishment just read; a code that
  // belongs to a row of the file is left as the file gave it.
  Status Flush() {
    for (const auto& [key, a] : aggregates_) {
      if (file_codes_.count(key)) continue;
      const std::string code = key.substr(1);
      std::string quantity, total, unit;
      KAV_RETURN_IF_ERROR(scaled_text(def_[kQt], a.quantity, 0, &quantity));
      KAV_RETURN_IF_ERROR(scaled_text(def_[kVl], a.cents, 2, &total));
      KAV_RETURN_IF_ERROR(scaled_text(def_[kVu], div_round(a.cents, a.quantity, 0, 0), 2, &unit));
      char* r = NewRecord();
      Put(r, kUid, establishment_);
      Put(r, kCmp, open_);
      Put(r, kTpfin, key.substr(0, 1));
      Put(r, kPa, code);
      Put(r, kNapu, aggregate_level(code));
      Put(r, kQt, quantity);
      Put(r, kVl, total);
      Put(r, kVu, unit);
      Put(r, kZembra, "N");
      Put(r, kAux, a.first_procedure);
    }
    aggregates_.clear();
    file_codes_.clear();
    return Status::Ok();
  }

  xbase::Table& ipu_;
  std::string open_;
  xbase::FieldDef def_[std::size(kColumns)];
  size_t offset_[std::size(kColumns)] = {};
  std::string blank_;  // a new record: blanks, and zeros in the amounts
  RecordChecksum checksum_;
  size_t checksum_at_ = 0;
  uint64_t stamped_ = 0;
  std::string salt_;
  BatchWorker<std::string>* appender_ = nullptr;  // while running
  std::string batch_;
  std::string establishment_;
  std::map<std::string, Aggregate> aggregates_;  // financing type + code
  std::set<std::string> file_codes_;             // financing type + code of the file's rows
};

// The rows of the budget in use that the import keeps, copied as they are
// into the new table: all but those of the establishments it carries for
// the open competence.
Status copy_kept_rows(xbase::Table& ipu, const std::set<std::string>& replaced,
                      std::string_view open, xbase::Table& fresh) {
  int uid = -1, cmp = -1;
  KAV_RETURN_IF_ERROR(field_index(ipu, "IPU_UID", &uid));
  KAV_RETURN_IF_ERROR(field_index(ipu, "IPU_CMP", &cmp));
  std::string batch;
  KAV_RETURN_IF_ERROR(walk_records(ipu, [&](Walk*) {
    if (ipu.raw(cmp) == open && replaced.count(std::string(ipu.raw(uid)))) return Status::Ok();
    batch.append(ipu.raw_record());
    if (batch.size() < kBatchBytes) return Status::Ok();
    const Status st = fresh.AppendRecords(batch);
    batch.clear();
    return st;
  }));
  return batch.empty() ? Status::Ok() : fresh.AppendRecords(batch);
}

}  // namespace

bool load_budget_rows(BudgetStage& stage, const CritiqueResult& kept,
                      std::string_view open_competence, const LoadProgress& progress) {
  if (!USAR("IPU")) return false;
  xbase::Table* ipu = store().table("IPU");
  end_on_failure(ipu->Flush());
  std::vector<xbase::FieldDef> fields;
  for (const xbase::Field& f : ipu->fields()) fields.push_back(f.def);
  const NewTableFiles files = new_table_files("IPU");
  end_on_failure(xbase::Table::Create(store().path(files.table), fields));
  end_on_failure(store().use_work_table(files.table, kNewBudgetAlias));
  xbase::Table* fresh = store().table(kNewBudgetAlias);
  Loader loader(*fresh, open_competence);
  end_on_failure(loader.Bind());
  const std::set<std::string> replaced(kept.establishments.begin(), kept.establishments.end());
  end_on_failure(copy_kept_rows(*ipu, replaced, open_competence, *fresh));
  // The indexes are written once, from the keys of the rows kept and of the
  // rows appended.
  std::vector<xbase::Table::NewIndex> indexes = files.indexes;
  for (xbase::Table::NewIndex& ix : indexes) ix.path = store().path(ix.path);
  end_on_failure(fresh->BeginBulkAppend(indexes));
  end_on_failure(loader.Run(stage, kept.dropped, kept.counts.correct, progress));
  end_on_failure(fresh->EndBulkAppend());
  end_on_failure(store().workspace().Close(kNewBudgetAlias));
  return true;
}

}  // namespace kav
