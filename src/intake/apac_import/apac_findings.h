// What the loading of an APAC file finds wrong with an APAC, for the
// verification to list: the repeats of the current layout's loader, and a
// continuation, line count or quantity the work records cannot hold. Every
// APAC named by a finding is dropped (a bad continuation drops its record
// and those after it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

enum class ApacFindingKind {
  kRepeatedApac,        // 000001: a second body of the same competence and number
  kRepeatedMain,        // 000002: a second line of the main procedure
  kRepeatedSecondary,   // 000003: a second line of a secondary procedure
  kBadContinuation,     // a continuation digit other than 1-9
  kTooManyLines,        // more procedure lines than nine records hold
  kQuantityTooLong,     // a quantity beyond PAP_QT_P's six digits
};

struct ApacFinding {
  ApacFindingKind kind;
  std::string competence;  // the body's (blank in the former layout)
  std::string unit, number, procedure;  // procedure blank when the finding names none
  std::string cnes, patient;
  uint32_t line = 0;  // the file line that shows it
};

// The finding code ("000001" to "000003" for the loader's repeats, "000004"
// on for the others) and the occurrence text.
std::string_view finding_code(ApacFindingKind kind);
std::string_view finding_text(ApacFindingKind kind);

// The order of the findings (unit, number, code, procedure), in which
// findings that agree on all four are one.
bool finding_before(const ApacFinding& a, const ApacFinding& b);
bool same_finding(const ApacFinding& a, const ApacFinding& b);

}  // namespace kav
