// The rules of the APAC number ranges granted to the manager (S_CFA): each
// field of a range being inserted or changed, and the deletion of a range,
// checked against the other ranges and the APACs of S_APA. Every check
// that refuses shows its message (waiting for a key) and answers false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

// A range as typed: numbers of 12 digits (without the check digit),
// competences AAAAMM.
struct NumberRange {
  std::string first, last;
  std::string first_competence, last_competence;
};

struct RangeEdit {
  bool insertion = true;
  uint32_t recno = 0;  // the row changed (insertion: none)
  NumberRange before;  // the row as it was (insertion: the starting values)
  NumberRange now;     // the row as typed
};

// The typed number right-aligned with zeros to 12 digits.
std::string range_number(std::string_view typed);

bool check_first_number(const RangeEdit& e);
bool check_last_number(const RangeEdit& e);
bool check_first_competence(const RangeEdit& e);
bool check_last_competence(const RangeEdit& e);
// All four in order (the first number only on insertion).
bool check_range(const RangeEdit& e);

// No APAC may be numbered within the range.
bool check_deletion(const NumberRange& r);

}  // namespace kav
