#include "intake/validators/establishment_checks.h"

#include <algorithm>
#include <array>

#include "base/trim.h"
#include "base/val.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/field_checks.h"
#include "store/reference_lookup.h"

namespace kav {

std::string_view PCFLER;

namespace {

const ReferenceIndex kUps("UPS", "UPS_ID");
const ReferenceIndex kCadmun("CADMUN", "CODUF + CODMUNIC");
const ReferenceIndex kContracted("UPSPRF", "PRF_CMP+PRF_CNES+PRF_TERCEI");
const ReferenceIndex kHabilitations("UPSHA", "UPSHA_UPS + UPSHA_HA");
const ReferenceIndex kProcedureHabilitations("PAHA", "PAHA_CMP + PAHA_PA + PAHA_HA");

// The establishments named by the ruling behind CRIT_MEM88. Their codes
// have not been handed to us; until they are, the rule finds nothing.
constexpr std::array<std::string_view, 0> kMem88Establishments = {};

bool registry_code_ok(std::string_view cnes) { return val_int(cnes) > 0 && FDVUPS(cnes); }

bool issuer_unit_ok(std::string_view unit) {
  const int64_t code = val_int(unit);
  return unit.size() == 2 && code >= 11 && code <= 53 && IBGE_UF(unit) != "XX";
}

bool issuer_rest_ok(char kind, std::string_view issuer) {
  switch (kind) {
    case 'E': {
      const std::string_view number = text_part(issuer, 7, 4);
      return text_part(issuer, 4, 3) == "000" && !is_blank(number) && val_int(number) != 0;
    }
    case 'M': {
      const std::string_view number = text_part(issuer, 8, 3);
      return number.size() == 3 && number.find(' ') == std::string_view::npos &&
             val_int(number) > 0 && reference_has(kCadmun, text_part(issuer, 2, 6));
    }
    case 'S':
    case 'U': {
      const std::string_view cnes = text_part(issuer, 4, 7);
      return cnes.size() == 7 && cnes != "0000000" &&
             G_CMOD11SP(cnes.substr(0, 6), 6, "765432") == cnes;
    }
    default:
      return false;
  }
}

}  // namespace

std::string_view V_CODUNI(std::string_view cnes) {
  std::string_view result;
  if (!registry_code_ok(cnes)) {
    result = "02";
  } else {
    IndexScope ups(kUps);
    if (!ups.seek_exact(cnes)) result = "03";
    else if (ups.field("UPS_IN_ATV") != "A") result = "04";
    else result = "";
  }
  PCFLER = result;
  return result;
}

std::string_view CRIT_CNESPRT(std::string_view cnes) { return registry_code_ok(cnes) ? "" : "AC"; }

std::string_view VALIDAEMISSOR(std::string_view issuer) {
  if (issuer.empty()) return "E1";
  const char kind = issuer[0];
  if (kind != 'E' && kind != 'M' && kind != 'S' && kind != 'U') return "E1";
  if (!issuer_unit_ok(text_part(issuer, 2, 2))) return "E1";
  return issuer_rest_ok(kind, issuer) ? "" : "E1";
}

std::string_view CRIT_CNES_TERCEIRO(std::string_view competence, std::string_view cnes,
                                    std::string_view contracted) {
  SearchKey key;
  key.add(competence, 6).add(cnes, 7).add(contracted, 7);
  return reference_has(kContracted, key.view()) ? "0" : "p";
}

bool VRF_CNES_HABILITACAO(std::string_view competence, std::string_view cnes,
                          std::string_view habilitation) {
  SearchKey key;
  key.add(cnes, 7).add(habilitation, 4);
  IndexScope periods(kHabilitations);
  for (periods.seek(key.view()); periods.at_key(key.view()); periods.skip()) {
    if (competence >= periods.field("UPSHA_INI") && competence <= periods.field("UPSHA_FIM"))
      return true;
  }
  return false;
}

std::string_view CRIT_MEM88(std::string_view cnes, std::string_view competence,
                            std::string_view apac_type, std::string_view main_procedure) {
  if (competence < "200903" || competence > "200905" || apac_type != "2") return "";
  if (std::find(kMem88Establishments.begin(), kMem88Establishments.end(), cnes) ==
      kMem88Establishments.end())
    return "";
  SearchKey key;
  key.add(competence, 6).add(main_procedure, 9).add("1705", 4);
  return reference_has(kProcedureHabilitations, key.view()) ? "48" : "";
}

}  // namespace kav
