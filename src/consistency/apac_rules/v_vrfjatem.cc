#include "consistency/apac_rules/v_vrfjatem.h"

#include <vector>

#include "base/begins_with.h"
#include "base/date.h"
#include "base/trim.h"
#include "consistency/apac_rules/apac_record.h"
#include "consistency/rules/verdict.h"
#include "intake/validators/competence_dates.h"

namespace kav {

namespace {

const ReferenceIndex kByCns("APA", "APA_CNSPCT + APA_TPATEN + APA_NUM + APA_CMP");
const ReferenceIndex kByCpf("APA", "APA_CPFPCT + APA_TPATEN + APA_NUM + APA_CMP");
const ReferenceIndex kPairs("PAPA", "PAPA_CMP + PAPA_TRAT + PAPA_PRINC + PAPA_SECUN");

// The APAC in hand.
struct InHand {
  std::string number, principal, start, end, closing, competence;
  bool by_cpf = false;  // the patient is found by the CPF
};

// A date that is blank or zero-filled is not given.
std::string given(std::string_view date) { return is_blank_or_zero(date) ? "" : rtrim(date); }

std::string last_day(std::string_view competence) {
  const std::optional<Competence> c = Competence::parse(competence);
  if (!c) return "";
  return Date::from_ymd(c->year(), c->month(), days_in_month(c->year(), c->month()))->text();
}

// The patient's APACs of the attendance type other than the number in
// hand, in number and competence order.
std::vector<ApacRecord> other_apacs(const InHand& a, std::string_view patient,
                                    std::string_view attendance) {
  std::vector<ApacRecord> out;
  SearchKey key;
  key.add(patient, a.by_cpf ? 11 : 15).add(attendance, 2);
  IndexScope scope(a.by_cpf ? kByCpf : kByCns);
  for (scope.seek(key.view()); scope.at_key(key.view()); scope.skip())
    if (rtrim(scope.field("APA_NUM")) != a.number) out.push_back(apac_record(scope));
  return out;
}

// The record that stands for one other number (records [first, last) in
// competence order): the first closed or not earlier than the competence in
// hand, else the last.
const ApacRecord& standing(const ApacRecord* first, const ApacRecord* last,
                           std::string_view competence) {
  for (const ApacRecord* r = first; r != last; ++r)
    if (!given(r->closing).empty() || r->competence >= competence) return *r;
  return *(last - 1);
}

// The closing date of the other APAC: a single APAC of the old rules
// without one closed with its competence.
std::string closing_of(const ApacRecord& o) {
  if (!given(o.closing).empty()) return o.closing;
  return o.type == "3" && o.competence < "200908" ? last_day(o.competence) : "";
}

// Whether an overlap of the two principals is a finding.
bool clash(const InHand& a, const ApacRecord& o) {
  const bool group_09 = begins_with(a.principal, "09");
  const bool other_09 = begins_with(o.principal, "09");
  if (!a.by_cpf) return !group_09 && !other_09;
  if (group_09 != other_09 || (group_09 && a.principal != o.principal)) return false;
  const std::string_view month = month_of(a.start);
  return !(month >= "202406" && month <= "202408" && month <= month_of(o.end));
}

bool paired_99(std::string_view competence, std::string_view a, std::string_view b) {
  SearchKey key;
  key.add(competence, 6).add("99", 2).add(a, 9).add(b, 9);
  return reference_has(kPairs, key.view());
}

}  // namespace

bool PAPA_DEIXA(std::string_view principal, std::string_view other_principal,
                std::string_view competence, std::string_view start_month) {
  if (begins_with(principal, "06") && principal.substr(0, 6) != other_principal.substr(0, 6))
    return true;
  for (std::string_view when : {competence, start_month})
    if (paired_99(when, principal, other_principal) || paired_99(when, other_principal, principal))
      return true;
  return false;
}

std::string V_VRFJATEM(std::string_view cns, std::string_view number,
                       std::string_view attendance_type, std::string_view principal,
                       std::string_view start, std::string_view end, std::string_view closing_date,
                       std::string_view competence, std::string_view /*cid*/,
                       std::string_view cpf) {
  if (attendance_type == "00" || attendance_type == "05" || attendance_type == "06") return "";
  InHand a{rtrim(number), rtrim(principal),    rtrim(start),
           rtrim(end),    given(closing_date), rtrim(competence)};
  if (is_blank_or_zero(cns)) {
    if (a.competence < "202404" || is_blank_or_zero(cpf)) return "";
    a.by_cpf = true;
  }
  ApacPositionKept kept;
  const std::vector<ApacRecord> others = other_apacs(a, a.by_cpf ? cpf : cns, attendance_type);
  for (size_t first = 0, last = 0; first < others.size(); first = last) {
    while (last < others.size() && others[last].number == others[first].number) ++last;
    const ApacRecord& o = standing(others.data() + first, others.data() + last, a.competence);
    if (o.competence > a.competence) continue;
    if (!DTSIMULTANEAS(a.start, a.end, a.closing, o.start, o.end, closing_of(o))) continue;
    if (!clash(a, o) || PAPA_DEIXA(a.principal, o.principal, a.competence, month_of(a.start)))
      continue;
    NERRO_67 = o.record;
    return "67";
  }
  return "";
}

}  // namespace kav
