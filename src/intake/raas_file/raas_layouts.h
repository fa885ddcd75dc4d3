// Where the fields of the lines of a RAAS file lie: the home-care record
// ("04") and its procedure lines ("05"), the psychosocial record ("15") and
// its procedure lines ("16"). The records changed with the header's
// competence (district, street type and e-mail from 201305, the patient's
// CPF at the end of "04" from 202404, the without-CPF flag of "15" from
// 202610); the tables of each variant are built from the same segments, so
// the positions of the fields that follow move up by themselves. The names
// are those of the import's work records; the same tables write the files
// (tools, tests) and read them.
#pragma once

#include <span>
#include <string_view>

#include "intake/fixed_width/fixed_width.h"

namespace kav {

enum class RaasLineType { kHomeRecord, kHomeAction, kPsiRecord, kPsiAction };

// "04", "05", "15", "16".
std::string_view raas_type_code(RaasLineType type);
// The type of a line by its first two characters; false for any other.
bool raas_line_type(std::string_view line, RaasLineType* type);
inline bool is_record(RaasLineType t) {
  return t == RaasLineType::kHomeRecord || t == RaasLineType::kPsiRecord;
}
// "AD " (home care) or "PSI".
std::string_view raas_instrument(RaasLineType type);

// The layout variants, by the header's competence.
enum class RaasVariant { kFirst, k201305, k202404, k202610 };
RaasVariant raas_variant(std::string_view header_competence);

// The fields of a line of `type` in a file of that variant, positions from
// the line's start, in file order.
std::span<const LineField> raas_fields(RaasLineType type, RaasVariant variant);

// The fields whose bytes make a line's check value, in the order they are
// summed; "RAPA_QT_P" is summed as six digits with leading zeros.
std::span<const std::string_view> raas_checked_fields(RaasLineType type,
                                                      std::string_view header_competence);

}  // namespace kav
