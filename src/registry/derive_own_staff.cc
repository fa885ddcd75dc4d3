// Each establishment's own staff per occupation, from the links of
// LFCES021 in unit and occupation order: the professionals with
// outpatient hours and their hours, with their professional rows.
// Establishments the filters left out get their staff too, for the
// services they sell to the ones kept.
#include <algorithm>

#include "base/val.h"
#include "registry/derivation_fields.h"
#include "registry/derivation_steps.h"
#include "registry/link_professionals.h"

namespace kav {

namespace {

// Counts of one occupation are capped at what a staff row holds.
constexpr int64_t kLargestCount = 999;

// In this competence the outpatient hours of these occupations, when
// blank, were carried in the other hours.
constexpr const char* kOtherHoursCompetence = "201307";
constexpr std::string_view kOtherHoursOccupations[] = {"232120", "422205", "422210", "422215",
                                                       "422220"};

class OwnStaffStep {
 public:
  explicit OwnStaffStep(Derivation& d) : d_(d) {}
  Status Run();

 private:
  Status Bind();
  Status Visit();
  int64_t hours() const;
  Status Close();

  Derivation& d_;
  xbase::Table *links_, *staff_;
  LinkProfessionals professionals_;
  int unit_, cbo_, hours_, other_;
  int s_uid_, s_cmp_, s_ema_, s_pr_, s_hr_, s_undid_;
  // The run of links being counted: its unit, establishment and occupation.
  std::string unit_id_, occupation_;
  const std::string* code_ = nullptr;
  int64_t people_ = 0, total_hours_ = 0;
};

Status OwnStaffStep::Bind() {
  KAV_RETURN_IF_ERROR(work_table("LFCES021", &links_));
  KAV_RETURN_IF_ERROR(work_table("XEMU", &staff_));
  KAV_RETURN_IF_ERROR(bind_fields(*links_, {{&unit_, "UNIDADE_ID"}, {&cbo_, "COD_CBO"},
                                            {&hours_, "CG_HORAAMB"}, {&other_, "CGHORAOUTR"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*staff_, {{&s_uid_, "EMU_UID"}, {&s_cmp_, "EMU_CMP"},
                                            {&s_ema_, "EMU_EMA"}, {&s_pr_, "EMU_QT_PR"},
                                            {&s_hr_, "EMU_QT_HR"}, {&s_undid_, "EMU_UNDID"}}));
  return professionals_.Bind(d_);
}

int64_t OwnStaffStep::hours() const {
  const int64_t outpatient = val_int(links_->raw(hours_));
  if (outpatient == 0 && d_.competence == kOtherHoursCompetence &&
      std::find(std::begin(kOtherHoursOccupations), std::end(kOtherHoursOccupations),
                links_->raw(cbo_)) != std::end(kOtherHoursOccupations)) {
    return val_int(links_->raw(other_));
  }
  return outpatient;
}

// Writes the staff row of the run of links just counted.
Status OwnStaffStep::Close() {
  const int64_t people = capped(people_, kLargestCount), hours = capped(total_hours_, kLargestCount);
  people_ = total_hours_ = 0;
  if (code_ == nullptr || people <= 0 || hours <= 0) return Status::Ok();
  xbase::Table& s = *staff_;
  KAV_RETURN_IF_ERROR(s.Append());
  KAV_RETURN_IF_ERROR(s.put_raw(s_uid_, *code_));
  KAV_RETURN_IF_ERROR(s.put_raw(s_cmp_, d_.competence));
  KAV_RETURN_IF_ERROR(s.put_raw(s_ema_, occupation_));
  KAV_RETURN_IF_ERROR(s.put_raw(s_undid_, unit_id_));
  KAV_RETURN_IF_ERROR(put_number(s, s_pr_, people));
  return put_number(s, s_hr_, hours);
}

Status OwnStaffStep::Visit() {
  const std::string_view unit = links_->raw(unit_), occupation = links_->raw(cbo_);
  if (unit != unit_id_) {
    KAV_RETURN_IF_ERROR(Close());
    unit_id_ = unit;
    occupation_ = occupation;
    code_ = d_.units.code(unit_id_);
    if (code_ != nullptr) KAV_RETURN_IF_ERROR(professionals_.LoadTeams(unit));
  } else if (occupation != occupation_) {
    KAV_RETURN_IF_ERROR(Close());
    occupation_ = occupation;
  }
  if (code_ == nullptr) return Status::Ok();
  const int64_t h = hours();
  if (h <= 0) return Status::Ok();
  ++people_;
  total_hours_ += h;
  return professionals_.Add(*links_, *code_);
}

Status OwnStaffStep::Run() {
  KAV_RETURN_IF_ERROR(Bind());
  KAV_RETURN_IF_ERROR(use_order(*links_, "LFCES021"));
  KAV_RETURN_IF_ERROR(
      for_each_row(*links_, "Processando CBO's Proprios : ", [this] { return Visit(); }));
  KAV_RETURN_IF_ERROR(Close());
  return professionals_.Finish();
}

}  // namespace

Status derive_own_staff(Derivation& d) { return OwnStaffStep(d).Run(); }

}  // namespace kav
