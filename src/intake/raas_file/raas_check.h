// The check field of each RAAS line (CHK_RAS04, CHK_RAS05, CHK_RAS15 and
// CHK_RAS16 by the line's type): the sum of the character codes of its
// checked fields at their full width (the quantity as six digits with
// leading zeros), mod 1111, plus 1111, stored in four characters
// scrambled with CRIPTA.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "intake/raas_file/raas_work_record.h"

namespace kav {

class RaasCheck {
 public:
  // The check of the lines of `type` in a file of that header competence.
  RaasCheck(RaasLineType type, std::string_view header_competence);

  // The check value of a work record of the type: 1111 to 2221.
  int value(const char* work) const;
  // Whether the record's check field, descrambled and read as a number,
  // is its check value. Any bytes are read safely.
  bool agrees(const char* work) const;
  // The check field that makes a record agree (for writers of files).
  std::string field(const char* work) const;

 private:
  std::vector<Slot> summed_;
  Slot quantity_{-1, 0};  // summed as six digits; none for the records
  Slot check_;
};

}  // namespace kav
