#include "consistency/rules/f_exuid_establishment.h"

#include "base/trim.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {
const ReferenceIndex kEstablishments("UPS", "UPS_ID");
}  // namespace

std::string_view F_EXUID(std::string_view cnes) {
  if (is_blank(cnes)) return "6";
  IndexScope ups(kEstablishments);
  if (!ups.seek_exact(cnes)) return "5";
  return ups.field("UPS_IN_ATV") == "D" ? "4" : "0";
}

}  // namespace kav
