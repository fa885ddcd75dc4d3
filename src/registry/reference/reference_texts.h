// Look-ups that the consultation screens share: the description of a code
// list item and the catalogue row of a procedure.
#pragma once

#include <string>
#include <string_view>

#include "store/reference_lookup.h"

namespace kav {

// The trimmed description of item `item` of group `group` of S_CDN ("" when
// there is none); the item is compared trimmed and whole.
std::string code_description(std::string_view group, std::string_view item);

// A field of the catalogue row (S_PA) of `procedure` (9 digits) in
// `competence`; "" when the catalogue has no such row.
std::string catalogue_field(std::string_view competence, std::string_view procedure,
                            std::string_view field);

// A field (trimmed) of the row of `index` whose whole key is `key`; "" when
// there is none.
std::string indexed_field(const ReferenceIndex& index, std::string_view key, const char* field);

// MM/YYYY of a competence "YYYYMM" as stored (unchecked).
std::string month_year(std::string_view competence);

// Whether the catalogue has the procedure in the competence.
bool in_catalogue(std::string_view competence, std::string_view procedure);

}  // namespace kav
