#include "intake/apac_verify/apac_unit_check.h"

#include "base/latin1.h"
#include "intake/validators/field_checks.h"

namespace kav {

ApacUnitCheck apac_unit_check(const std::set<std::string>& units, std::string_view own_unit) {
  ApacUnitCheck c;
  for (const std::string& unit : units) {
    if (unit == own_unit) continue;
    c.foreign = true;
    c.file_unit = printable(unit);
    c.file_abbreviation = std::string(IBGE_UF(unit));
    c.own_unit = printable(own_unit);
    c.own_abbreviation = std::string(IBGE_UF(own_unit));
    c.message = "UF NO ARQUIVO " + c.file_unit + " (" + c.file_abbreviation +
                ") DIFERE DO SEU ESTADO " + c.own_unit + " (" + c.own_abbreviation +
                ") - IMPORTACAO CANCELADA!";
    break;
  }
  return c;
}

}  // namespace kav
