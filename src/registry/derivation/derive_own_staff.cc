// Each establishment's own staff per occupation, from the links of
// LFCES021 in unit and occupation order: the professionals with
// outpatient hours and their hours, with their professional rows.
// Establishments the filters left out get their staff too, for the
// services they sell to the ones kept.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/val.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_progress.h"
#include "registry/derivation/derivation_steps.h"
#include "registry/derivation/link_professionals.h"
#include "xbase/index_sort.h"

namespace kav {

namespace {

// In this competence the outpatient hours of these occupations, when
// blank, were carried in the other hours.
constexpr const char* kOtherHoursCompetence = "201307";
constexpr std::string_view kOtherHoursOccupations[] = {"232120", "422205", "422210", "422215",
                                                       "422220"};

// Memory for the links being put in order; more are ordered in runs on
// disk.
constexpr size_t kLinksBudget = size_t(64) << 20;

// The links that count are read in record order and put in the order of
// LFCES021's index (unit and occupation; links of the same key in record
// order) in entries of fixed width: the unit's place among the kit's units
// in ascending order (4 bytes, most significant first) and the occupation,
// then the professional, card and start date, and the counted and
// outpatient hours.
class OwnStaffStep {
 public:
  explicit OwnStaffStep(Derivation& d) : d_(d) {}
  Status Run();

 private:
  Status Bind();
  Status Gather(xbase::EntrySorter& sorter, StepProgress& progress);
  Status Visit(const char* entry);
  int64_t hours(std::string_view occupation, std::string_view outpatient,
                std::string_view other) const;
  Status Close();

  Derivation& d_;
  xbase::Table *links_, *staff_;
  LinkProfessionals professionals_;
  int unit_, cbo_, hours_, other_, prof_, cns_, ini_;
  int s_uid_, s_cmp_, s_ema_, s_pr_, s_hr_, s_undid_;
  // The kit's units in ascending order and each one's place.
  std::vector<std::string> units_;
  std::unordered_map<std::string, uint32_t> places_;
  // Widths and offsets of an entry.
  size_t w_cbo_, w_prof_, w_cns_, w_ini_, key_, at_prof_, at_cns_, at_ini_, at_hours_,
      entry_;
  // The run of links being counted: its unit, establishment and occupation.
  std::string unit_id_, occupation_;
  const std::string* code_ = nullptr;
  int64_t people_ = 0, total_hours_ = 0;
};

Status OwnStaffStep::Bind() {
  KAV_RETURN_IF_ERROR(work_table("LFCES021", &links_));
  KAV_RETURN_IF_ERROR(work_table("XEMU", &staff_));
  KAV_RETURN_IF_ERROR(bind_fields(*links_, {{&unit_, "UNIDADE_ID"}, {&cbo_, "COD_CBO"},
                                            {&hours_, "CG_HORAAMB"}, {&other_, "CGHORAOUTR"},
                                            {&prof_, "PROF_ID"}, {&cns_, "COD_CNS"},
                                            {&ini_, "DT_INIATIV"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*staff_, {{&s_uid_, "EMU_UID"}, {&s_cmp_, "EMU_CMP"},
                                            {&s_ema_, "EMU_EMA"}, {&s_pr_, "EMU_QT_PR"},
                                            {&s_hr_, "EMU_QT_HR"}, {&s_undid_, "EMU_UNDID"}}));
  units_ = d_.units.sorted_units();
  for (size_t i = 0; i < units_.size(); ++i) places_.emplace(units_[i], uint32_t(i));
  w_cbo_ = field_width(*links_, cbo_);
  w_prof_ = field_width(*links_, prof_);
  w_cns_ = field_width(*links_, cns_);
  w_ini_ = field_width(*links_, ini_);
  key_ = 4 + w_cbo_;
  at_prof_ = key_;
  at_cns_ = at_prof_ + w_prof_;
  at_ini_ = at_cns_ + w_cns_;
  at_hours_ = at_ini_ + w_ini_;
  entry_ = at_hours_ + 2 * sizeof(int32_t);
  // The hours are kept as 32-bit numbers.
  if (field_width(*links_, hours_) > 9 || field_width(*links_, other_) > 9) {
    return Status::Corrupt("horas de largura inesperada em " + links_->path());
  }
  return professionals_.Bind(d_);
}

int64_t OwnStaffStep::hours(std::string_view occupation, std::string_view outpatient,
                            std::string_view other) const {
  const int64_t h = val_int(outpatient);
  if (h == 0 && d_.competence == kOtherHoursCompetence &&
      among(kOtherHoursOccupations, occupation)) {
    return val_int(other);
  }
  return h;
}

// Writes the staff row of the run of links just counted.
Status OwnStaffStep::Close() {
  const int64_t people = capped(people_, kLargestStaffCount);
  const int64_t hours = capped(total_hours_, kLargestStaffCount);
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

// Only the links of a unit of the kit with hours count: the others
// neither add to a run nor give rows.
Status OwnStaffStep::Gather(xbase::EntrySorter& sorter, StepProgress& progress) {
  xbase::Table& l = *links_;
  std::string entry(entry_, ' '), last_unit;
  const uint32_t* place = nullptr;
  KAV_RETURN_IF_ERROR(l.SetOrder(0));
  KAV_RETURN_IF_ERROR(l.GoTop());
  while (!l.eof()) {
    const std::string_view unit = l.raw(unit_);
    if (unit != last_unit) {
      last_unit = unit;
      const auto it = places_.find(last_unit);
      place = it == places_.end() ? nullptr : &it->second;
    }
    const std::string_view occupation = l.raw(cbo_);
    const int64_t h = place != nullptr ? hours(occupation, l.raw(hours_), l.raw(other_)) : 0;
    if (h > 0) {
      char* e = entry.data();
      for (int i = 0; i < 4; ++i) e[i] = char(*place >> (24 - 8 * i));
      std::memcpy(e + 4, occupation.data(), w_cbo_);
      std::memcpy(e + at_prof_, l.raw(prof_).data(), w_prof_);
      std::memcpy(e + at_cns_, l.raw(cns_).data(), w_cns_);
      std::memcpy(e + at_ini_, l.raw(ini_).data(), w_ini_);
      const int32_t counted[2] = {int32_t(h), int32_t(val_int(l.raw(hours_)))};
      std::memcpy(e + at_hours_, counted, sizeof counted);
      KAV_RETURN_IF_ERROR(sorter.Add(e));
    }
    progress.At(l.recno());
    KAV_RETURN_IF_ERROR(l.Skip());
  }
  return use_order(l, "LFCES021");
}

Status OwnStaffStep::Visit(const char* e) {
  uint32_t place = 0;
  for (int i = 0; i < 4; ++i) place = place << 8 | uint8_t(e[i]);
  const std::string& unit = units_[place];
  const std::string_view occupation(e + 4, w_cbo_);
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
  int32_t counted[2];
  std::memcpy(counted, e + at_hours_, sizeof counted);
  ++people_;
  total_hours_ += counted[0];
  StaffLink link;
  link.professional = std::string_view(e + at_prof_, w_prof_);
  link.occupation = occupation;
  link.card = std::string_view(e + at_cns_, w_cns_);
  link.start = std::string_view(e + at_ini_, w_ini_);
  link.hours = counted[1];
  return professionals_.Add(link, *code_);
}

Status OwnStaffStep::Run() {
  KAV_RETURN_IF_ERROR(Bind());
  const uint64_t records = links_->record_count();
  StepProgress progress("Processando CBO's Proprios : ", 2 * records);
  {  // the links in order are let go before the rows' order is written
    xbase::EntrySorter sorter(entry_, key_, d_.run.folder + "/LFCES021.ORD", kLinksBudget);
    KAV_RETURN_IF_ERROR(Gather(sorter, progress));
    KAV_RETURN_IF_ERROR(sorter.Rewind(true));
    const uint64_t gathered = sorter.count();
    uint64_t walked = 0;
    for (;;) {
      const char* e = nullptr;
      bool more = false;
      KAV_RETURN_IF_ERROR(sorter.Next(&e, &more));
      if (!more) break;
      KAV_RETURN_IF_ERROR(Visit(e));
      progress.At(records + ++walked * records / gathered);
    }
  }
  KAV_RETURN_IF_ERROR(Close());
  return professionals_.Finish();
}

}  // namespace

Status derive_own_staff(Derivation& d) { return OwnStaffStep(d).Run(); }

}  // namespace kav
