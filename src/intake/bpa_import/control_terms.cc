#include "intake/bpa_import/control_terms.h"

#include <string>

#include "store/fields.h"
#include "store/store_global.h"
#include "store/work_tables.h"

namespace kav {

namespace {

const WorkTable kTerms = {"S_PRDLT", "PRDLT",
                          "ID N 1 0, PRDL_PA C 10, PRDL_QT_P C 6, T1 N 15 0, S1 N 15 0"};

}  // namespace

Status ControlTerms::Create(const BpaHeader& header, std::unique_ptr<ControlTerms>* out) {
  xbase::Table* t = nullptr;
  KAV_RETURN_IF_ERROR(create_work_table(kTerms, &t));
  const bool kept = header.label == "KETHRA" || header.label == "LORIAN";
  out->reset(new ControlTerms(t, kept));
  return Status::Ok();
}

ControlTerms::~ControlTerms() { (void)store().workspace().Close(kTerms.alias); }

Status ControlTerms::Row(int id, std::string_view procedure, std::string_view quantity,
                         int64_t term, int64_t sum) {
  KAV_RETURN_IF_ERROR(table_->Append());
  KAV_RETURN_IF_ERROR(put_value(*table_, "ID", std::to_string(id)));
  KAV_RETURN_IF_ERROR(put_value(*table_, "PRDL_PA", procedure));
  KAV_RETURN_IF_ERROR(put_value(*table_, "PRDL_QT_P", quantity));
  KAV_RETURN_IF_ERROR(put_value(*table_, "T1", std::to_string(term)));
  return put_value(*table_, "S1", std::to_string(sum));
}

Status ControlTerms::Add(const WorkLine& line, const BpaControlSums& sums) {
  if (!kept_) return Status::Ok();
  const WorkSlots& s = WorkSlots::get();
  return Row(1, line[s.pa], line[s.qt_p], BpaControlSums::addition_term(line[s.qt_p], line[s.pa]),
             sums.a());
}

Status ControlTerms::Finish(const BpaControlSums& sums) {
  if (!kept_) return table_->Flush();
  KAV_RETURN_IF_ERROR(Row(2, "", "", 0, sums.a()));
  KAV_RETURN_IF_ERROR(Row(3, "", "", 0, sums.matching_origin_number()));
  return table_->Flush();
}

}  // namespace kav
