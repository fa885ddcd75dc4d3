// The fields of an APAC's variable part (APA_VARIA) as the APAC print shows
// them: each kind of care has its own layout of captions and positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kav {

// How a field's characters are shown.
enum class CareFieldShape { kText, kDate };

// One field of a layout: its caption, its 1-based position and length in
// APA_VARIA (the part-kind letter is position 1), how it is shown and its
// unit ("" when it has none).
struct CareField {
  std::string_view caption;
  int start;
  int length;
  CareFieldShape shape;
  std::string_view unit;
};

// The layout of the variable part of an APAC of care type `care_type`
// (APA_TPATEN) and competence `competence` (the urology layout changed in
// 201304); the CIDs alone for a care type without a layout of its own.
const std::vector<CareField>& care_fields(std::string_view care_type, std::string_view competence);

// "caption: value[ unit]" of each field of `varia` (blank fields shown
// blank), in layout order.
std::vector<std::string> care_field_texts(std::string_view care_type, std::string_view competence,
                                          std::string_view varia);

}  // namespace kav
