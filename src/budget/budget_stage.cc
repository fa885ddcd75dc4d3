#include "budget/budget_stage.h"

#include <cstring>

#include "budget/budget_record.h"
#include "store/table_numbers.h"
#include "xbase/field.h"
#include "xbase/little_endian.h"

namespace kav {

namespace {

constexpr size_t kFileAt = 62;

// The numbers at the budget table's widths, under the names of the staged
// fields.
const xbase::FieldDef& quantity_def() {
  static const xbase::FieldDef d{"IPUL_QT_O", 'N', 8, 0};
  return d;
}
const xbase::FieldDef& unit_def() {
  static const xbase::FieldDef d{"IPUL_VU_O", 'N', 15, 2};
  return d;
}
const xbase::FieldDef& total_def() {
  static const xbase::FieldDef d{"IPUL_VL_O", 'N', 15, 2};
  return d;
}

}  // namespace

uint32_t StagedRow::file() const { return xbase::rd32(p_ + kFileAt); }

BudgetStage::BudgetStage(const std::string& scratch)
    : sorter_(StagedRow::kWidth, StagedRow::kKeyWidth, scratch) {}

Status BudgetStage::Add(std::string_view r, uint32_t file) {
  char* p = row_;
  for (const BudgetField f : {BudgetField::kEstablishment, BudgetField::kCompetence,
                              BudgetField::kFinancing, BudgetField::kProcedure}) {
    const std::string_view v = budget_field(r, f);
    p = std::copy(v.begin(), v.end(), p);
  }
  // A level of apuration outside "1" to "5" is taken as "4".
  const char level = budget_field(r, BudgetField::kLevel)[0];
  *p++ = level >= '1' && level <= '5' ? level : '4';
  KAV_RETURN_IF_ERROR(digits_text(quantity_def(), budget_field(r, BudgetField::kQuantity), 0, p));
  KAV_RETURN_IF_ERROR(digits_text(unit_def(), budget_field(r, BudgetField::kUnitCents), 2, p + 8));
  KAV_RETURN_IF_ERROR(digits_text(total_def(), budget_field(r, BudgetField::kTotalCents), 2, p + 23));
  xbase::wr32(row_ + kFileAt, file);
  return sorter_.Add(row_);
}

void BudgetStage::Discard(uint32_t file) {
  if (file >= discarded_.size()) discarded_.resize(file + 1);
  discarded_[file] = true;
}

Status BudgetStage::Rewind(bool last) { return sorter_.Rewind(last); }

Status BudgetStage::Next(StagedRow* row, bool* more) {
  for (;;) {
    const char* e = nullptr;
    KAV_RETURN_IF_ERROR(sorter_.Next(&e, more));
    if (!*more) return Status::Ok();
    *row = StagedRow(e);
    if (row->file() >= discarded_.size() || !discarded_[row->file()]) return Status::Ok();
  }
}

}  // namespace kav
