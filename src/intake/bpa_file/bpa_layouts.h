// Where the fields of a BPA production line lie in each layout. The names
// are those of the import's work table, whose fields have these widths;
// the same tables write the files (tools) and read them (the import).
#pragma once

#include <span>
#include <string_view>

#include "intake/fixed_width/fixed_width.h"

namespace kav {

// Current layout: a BPA-C line (type "02") and a BPA-I line (type "03"),
// positions counted from the line type.
std::span<const LineField> bpa_c_fields();
std::span<const LineField> bpa_i_fields();
// Former layout: one record for both kinds, PRDL_TIPO ("C" or "I") among
// its fields.
std::span<const LineField> former_fields();

}  // namespace kav
