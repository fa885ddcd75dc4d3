#include "consistency/apac_rules/variable_part_checks.h"

#include <array>

#include "base/trim.h"
#include "base/val.h"
#include "consistency/rules/crit_cid.h"
#include "intake/validators/care_checks.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/establishment_checks.h"
#include "intake/validators/field_checks.h"
#include "intake/validators/text_checks.h"
#include "store/reference_lookup.h"

namespace kav {

std::string_view VariablePart::at(Span s) const {
  return text_part(apac.variable, s.start, s.length);
}

bool check_applies(const VariablePart& v, const VariableCheck& c) {
  const ApacBody& a = v.apac;
  const std::string_view start = a.start_month();
  switch (c.when) {
    case When::kAlways:
      return true;
    case When::kStartIsCompetence:
      return start == a.competence;
    case When::kStartNotCompetence:
      return start != a.competence;
    case When::kStartBefore:
      return start < c.value;
    case When::kStartAfter:
      return start > c.value;
    case When::kGiven:
      return !is_blank(v.at(c.on));
    case When::kEquals:
      return v.at(c.on) == c.value;
    case When::kAssociatedFrom:
      return a.competence >= c.value && start >= c.value;
    case When::kDrugPrincipal: {
      const std::string_view group = std::string_view(a.principal).substr(0, 6);
      return current_competence() >= c.value && start >= c.value && group >= "030402" &&
             group < "030408";
    }
    case When::kEarlierArea:
      return start <= "201904" && !is_blank(v.at(c.on));
  }
  return false;
}

namespace variable_checks {

namespace {

// Each character of the span against the allowed ones; blanks skipped when
// `skip_blank`.
std::string_view each_option(const VariablePart& v, const VariableCheck& c, bool skip_blank) {
  const std::string_view text = v.at(c.at[0]);
  for (size_t i = 0; i < text.size(); ++i) {
    if (skip_blank && text[i] == ' ') continue;
    const std::string_view code = V_OPCOES(text.substr(i, 1), c.arg, c.code);
    if (!code.empty()) return code;
  }
  return "";
}

}  // namespace

std::string_view blank(const VariablePart& v, const VariableCheck& c) {
  return V_VAZIO(v.at(c.at[0]), c.code);
}

std::string_view options(const VariablePart& v, const VariableCheck& c) {
  return each_option(v, c, false);
}

std::string_view options_given(const VariablePart& v, const VariableCheck& c) {
  return each_option(v, c, true);
}

std::string_view transplant_flag(const VariablePart& v, const VariableCheck& c) {
  return V_INTSP(v.at(c.at[0]));
}

std::string_view count_0_to_3(const VariablePart& v, const VariableCheck& c) {
  const std::string count = trim(v.at(c.at[0]));
  return EH_NUMERICO(count) && val_int(count) <= 3 ? "" : c.code;
}

std::string_view male_marked(const VariablePart& v, const VariableCheck& c) {
  return v.apac.sex.starts_with("M") && v.at(c.at[0]) == "S" ? c.code : "";
}

std::string_view flag_without_count(const VariablePart& v, const VariableCheck& c) {
  return v.at(c.at[0]) == "S" && val_int(v.at(c.at[1])) == 0 ? c.code : "";
}

std::string_view cid(const VariablePart& v, const VariableCheck& c) {
  const ApacBody& a = v.apac;
  return CRIT_CID(v.at(c.at[0]), a.competence, a.principal, a.sex, c.arg, "CORPO");
}

std::string_view associated_cid(const VariablePart& v, const VariableCheck&) {
  const ApacBody& a = v.apac;
  return CRIT_CID(a.associated_cid, a.competence, a.principal, a.sex, "ASSOC", "CORPO");
}

std::string_view aih_number(const VariablePart& v, const VariableCheck& c) {
  return V_AIHNUM(v.at(c.at[0]), c.arg == "required");
}

std::string_view aih_procedure(const VariablePart& v, const VariableCheck& c) {
  return V_AIHPH(v.at(c.at[0]), v.at(c.at[1]), c.arg == "required");
}

// The procedure is the span at[0], or the fixed `arg` when given.
std::string_view surgery_date(const VariablePart& v, const VariableCheck& c) {
  const std::string_view procedure = c.arg.empty() ? v.at(c.at[0]) : c.arg;
  return V_DTCIRB(procedure, v.at(c.at[1]), "NAO", "", v.apac.birth);
}

std::string_view surgery_dates(const VariablePart& v, const VariableCheck& c) {
  return V_DTCIRB(v.at(c.at[0]), v.at(c.at[1]), v.at(c.at[2]), v.at(c.at[3]), v.apac.birth);
}

// Four answers at[0], and a fifth at[1] for start months after 202504.
std::string_view bariatric(const VariablePart& v, const VariableCheck& c) {
  const std::string_view four = v.at(c.at[0]);
  const std::string_view fifth = v.apac.start_month() > "202504" ? v.at(c.at[1]) : "";
  auto answer = [&](size_t i) { return i < four.size() ? four.substr(i, 1) : ""; };
  return V_PROCED_CIRURG_BARIATRICO(answer(0), answer(1), answer(2), answer(3), fifth);
}

std::string_view prosthesis_brand(const VariablePart& v, const VariableCheck& c) {
  return CRIT_MPRT(v.at(c.at[0]));
}

std::string_view implant_year(const VariablePart& v, const VariableCheck& c) {
  return CRIT_ANOPRT(v.at(c.at[0]), v.apac.competence, v.apac.birth);
}

std::string_view implant_cnes(const VariablePart& v, const VariableCheck& c) {
  return CRIT_CNESPRT(v.at(c.at[0]));
}

std::string_view date_after_birth(const VariablePart& v, const VariableCheck& c) {
  return V_DTPDR(v.at(c.at[0]), v.apac.birth);
}

std::string_view date_after(const VariablePart& v, const VariableCheck& c) {
  return V_DTCLI(v.at(c.at[0]), v.at(c.at[1]));
}

// Stage at[0], topography at[1], morphology (the principal CID) at[2].
std::string_view stage(const VariablePart& v, const VariableCheck& c) {
  const ApacBody& a = v.apac;
  return V_ESTADIO(v.at(c.at[0]), v.at(c.at[1]), a.start, a.attendance_type, v.at(c.at[2]),
                   a.competence);
}

// Diagnosis date at[0], discharge date at[1].
std::string_view diagnosis_date(const VariablePart& v, const VariableCheck& c) {
  return V_DTDIAGNOSTICO(v.at(c.at[0]), v.apac.request_date, v.apac.authorisation_date,
                         v.at(c.at[1]));
}

std::string_view discharge_date(const VariablePart& v, const VariableCheck& c) {
  const std::string_view date = v.at(c.at[0]);
  if (is_blank(date)) return c.code;
  return !is_blank(v.apac.birth) && date < v.apac.birth ? c.code : "";
}

// Ten drug codes of three characters from at[0].start.
std::string_view drugs(const VariablePart& v, const VariableCheck& c) {
  std::array<std::string_view, 10> codes;
  for (size_t i = 0; i < codes.size(); ++i)
    codes[i] = v.at({static_cast<uint8_t>(c.at[0].start + 3 * i), 3});
  return V_MED_ANT(codes);
}

std::string_view cid_topography(const VariablePart& v, const VariableCheck& c) {
  const ApacBody& a = v.apac;
  return VRF_CIDTOP(v.at(c.at[0]), a.competence, a.principal, a.sex, a.start, a.attendance_type);
}

// Number of fields at[0], area CID at[1].
std::string_view fields_count(const VariablePart& v, const VariableCheck& c) {
  return V_CAMPOS(v.at(c.at[0]), v.at(c.at[1]), v.apac.start);
}

// Only the first irradiated area may be reported: the first filled item of
// the others (and of the first area's fields) gives "X1" to "X9".
std::string_view single_area(const VariablePart& v, const VariableCheck&) {
  static constexpr Span kItems[] = {{77, 3}, {69, 4},  {136, 3}, {88, 8}, {112, 8},
                                    {73, 4}, {139, 3}, {96, 8},  {120, 8}};
  static constexpr std::string_view kCodes[] = {"X1", "X2", "X3", "X4", "X5",
                                                "X6", "X7", "X8", "X9"};
  for (size_t i = 0; i < std::size(kItems); ++i)
    if (!is_blank(v.at(kItems[i]))) return kCodes[i];
  return "";
}

// The diagnosis date: required; before the start date "Z0" (start months
// after 202503), after a given closing date "R6" (after 202504), the later
// test winning. A blank date is only "3A": it is before and after nothing.
std::string_view diagnosis_in_period(const VariablePart& v, const VariableCheck& c) {
  const ApacBody& a = v.apac;
  const std::string_view date = v.at(c.at[0]);
  if (is_blank(date)) return c.code;
  std::string_view code;
  if (a.start_month() > "202503" && date < a.start) code = "Z0";
  if (a.start_month() > "202504" && !is_blank(a.closing) && date > a.closing) code = "R6";
  return code;
}

}  // namespace variable_checks

}  // namespace kav
