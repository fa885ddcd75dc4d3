// The checks of an APAC's variable part (APA_VARIA): the positions each
// reads, the condition under which it runs, and the check itself. The
// table of every kind's checks is in variable_part.cc.
#pragma once

#include <cstdint>
#include <string_view>

#include "consistency/apac_rules/apac_body.h"

namespace kav {

// Positions within APA_VARIA, 1-based (position 1 is the kind letter).
struct Span {
  uint8_t start = 0, length = 0;
};

// The layouts of the variable part, in the order they are tried.
enum class VariableKind {
  kTransplant,    // report type "01" or "06"
  kDialysis,      // attendance type "02"
  kOncology,      // report type "03"
  kRadiotherapy,  // report type "04"
  kBariatricOld,  // report type "05", competence before 201304
  kBariatric,     // report type "05", from 201304
  kProsthesis,    // report type "08"
  kReport09,      // report type "09"
  kAttendance10,
  kAttendance11,
  kAttendance12,
  kAttendance13,
  kOther,
};

// kEvery: the check's code is always kept; kFirst: among the kFirst checks
// of a kind only the first code found is kept.
enum class Keep { kEvery, kFirst };

// When a check runs (`on` and `value` are the condition's operands).
enum class When {
  kAlways,
  kStartIsCompetence,  // the start month is the APAC's competence
  kStartNotCompetence,
  kStartBefore,     // start month before `value`
  kStartAfter,      // start month after `value`
  kGiven,           // `on` is not blank
  kEquals,          // `on` holds `value`
  kAssociatedFrom,  // competence and start month from `value`
  kDrugPrincipal,   // open competence and start month from `value`, and
                    // a principal from 030402 up to 030408
  kEarlierArea,     // start month up to 201904 and `on` given
};

struct VariablePart;
struct VariableCheck;

using CheckFn = std::string_view (*)(const VariablePart&, const VariableCheck&);

struct VariableCheck {
  VariableKind kind;
  Keep keep = Keep::kEvery;
  CheckFn check = nullptr;
  Span at[4]{};
  std::string_view arg;  // allowed characters, CID role or fixed procedure
  std::string_view code = "3A";
  When when = When::kAlways;
  Span on{};
  std::string_view value;
};

// An APAC's variable part with what its checks read.
struct VariablePart {
  const ApacBody& apac;
  std::string_view at(Span s) const;
};

bool check_applies(const VariablePart& v, const VariableCheck& c);

// The checks; each answers "" or its code.
namespace variable_checks {
std::string_view blank(const VariablePart&, const VariableCheck&);
std::string_view options(const VariablePart&, const VariableCheck&);
std::string_view options_given(const VariablePart&, const VariableCheck&);
std::string_view transplant_flag(const VariablePart&, const VariableCheck&);
std::string_view count_0_to_3(const VariablePart&, const VariableCheck&);
std::string_view male_marked(const VariablePart&, const VariableCheck&);
std::string_view flag_without_count(const VariablePart&, const VariableCheck&);
std::string_view cid(const VariablePart&, const VariableCheck&);
std::string_view associated_cid(const VariablePart&, const VariableCheck&);
std::string_view aih_number(const VariablePart&, const VariableCheck&);
std::string_view aih_procedure(const VariablePart&, const VariableCheck&);
std::string_view surgery_date(const VariablePart&, const VariableCheck&);
std::string_view surgery_dates(const VariablePart&, const VariableCheck&);
std::string_view bariatric(const VariablePart&, const VariableCheck&);
std::string_view prosthesis_brand(const VariablePart&, const VariableCheck&);
std::string_view implant_year(const VariablePart&, const VariableCheck&);
std::string_view implant_cnes(const VariablePart&, const VariableCheck&);
std::string_view date_after_birth(const VariablePart&, const VariableCheck&);
std::string_view date_after(const VariablePart&, const VariableCheck&);
std::string_view stage(const VariablePart&, const VariableCheck&);
std::string_view diagnosis_date(const VariablePart&, const VariableCheck&);
std::string_view discharge_date(const VariablePart&, const VariableCheck&);
std::string_view drugs(const VariablePart&, const VariableCheck&);
std::string_view cid_topography(const VariablePart&, const VariableCheck&);
std::string_view fields_count(const VariablePart&, const VariableCheck&);
std::string_view single_area(const VariablePart&, const VariableCheck&);
std::string_view diagnosis_in_period(const VariablePart&, const VariableCheck&);
}  // namespace variable_checks

}  // namespace kav
