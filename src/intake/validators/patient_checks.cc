#include "intake/validators/patient_checks.h"

#include <algorithm>
#include <initializer_list>

#include "base/begins_with.h"
#include "base/trim.h"
#include "base/val.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/text_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kCadmun("CADMUN", "CODUF + CODMUNIC");
const ReferenceIndex kCep("CEP", "CEP");
const ReferenceIndex kProcedures("PA", "PA_CMP + PA_ID");

bool one_of(std::string_view value, std::initializer_list<std::string_view> options) {
  return std::find(options.begin(), options.end(), value) != options.end();
}

bool is_bpi(std::string_view instrument) { return begins_with(instrument, "BPI"); }

// Origins of the field programs that may leave the address blank.
bool address_exempt(std::string_view origin) { return one_of(origin, {"QVT", "QWD", "QKH"}); }

std::string_view role_code(std::string_view role) {
  if (begins_with(role, "PACIENTE")) return "C1";
  if (begins_with(role, "MEDICO RESPONSAVEL")) return "C2";
  return "C3";
}

// APAC exits (reason 4x) whose procedures may come without the patient's
// card.
bool card_free_exit(std::string_view start_month, std::string_view instrument,
                    std::string_view exit_reason, std::string_view care_character,
                    std::string_view procedure) {
  return start_month >= "201201" && begins_with(instrument, "APA") &&
         begins_with(exit_reason, "4") &&
         one_of(care_character.substr(0, 2), {"02", "03", "04", "05", "06"}) &&
         one_of(procedure.substr(0, 9), {"050301001", "050301002", "050401002", "050404001",
                                         "050404002", "050601005"});
}

// A blank or zero card.
std::string_view missing_card(std::string_view role, std::string_view competence,
                              std::string_view procedure, std::string_view nationality,
                              std::string_view start_date, std::string_view care_character,
                              std::string_view exit_reason, std::string_view instrument,
                              std::string_view patient_cpf) {
  const std::string_view code = role_code(role);
  if (begins_with(instrument, "AD")) return code;
  if (competence <= "200405") return "0";
  const bool patient = code == "C1";
  if (patient && competence <= "201112" && begins_with(nationality, "024")) return "0";
  if (!patient) return code;
  const std::string_view start_month = month_of(start_date);
  if (card_free_exit(start_month, instrument, exit_reason, care_character, procedure)) return "0";
  const bool cpf_allowed =
      start_month > "202401" || (begins_with(instrument, "PSI") && competence > "202401");
  if (cpf_allowed && val_int(patient_cpf) > 0) return "0";
  return "C1";
}

// From 202607 a procedure may demand the patient's CPF besides the card.
bool lacks_demanded_cpf(std::string_view competence, std::string_view procedure,
                        std::string_view start_date, std::string_view instrument,
                        std::string_view patient_cpf) {
  const std::string_view when = begins_with(instrument, "APA") ? month_of(start_date) : competence;
  if (when < "202607" || val_int(patient_cpf) > 0) return false;
  SearchKey key;
  key.add(competence, 6).add(procedure, 9);
  IndexScope pa(kProcedures);
  return pa.seek_exact(key.view()) && pa.field("PA_CPFPCN") == "S";
}

}  // namespace

std::string_view V_CNS(std::string_view cns, std::string_view role, std::string_view competence,
                       std::string_view procedure, std::string_view nationality,
                       std::string_view start_date, std::string_view /*person_cpf*/,
                       std::string_view care_character, std::string_view exit_reason,
                       std::string_view instrument, std::string_view patient_cpf) {
  const bool blank = is_blank(cns);
  if (!blank && !EH_NUMERICO(cns)) return role_code(role);
  if (blank || val_int(cns) == 0)
    return missing_card(role, competence, procedure, nationality, start_date, care_character,
                        exit_reason, instrument, patient_cpf);
  if (role_code(role) == "C1" &&
      lacks_demanded_cpf(competence, procedure, start_date, instrument, patient_cpf))
    return "M4";
  return CNS(cns) ? "0" : role_code(role);
}

bool VALIDAMUNICIPIO(std::string_view municipality) {
  return reference_has(kCadmun, municipality.substr(0, 6));
}

std::string_view V_MUNIC(std::string_view municipality) {
  return !is_blank(municipality) && VALIDAMUNICIPIO(municipality) ? "" : "34";
}

std::string_view V_CEP(std::string_view cep, std::string_view competence,
                       std::string_view instrument, std::string_view origin) {
  if (is_bpi(instrument)) {
    if (origin == "QKH") return "0";
    if (is_blank(cep)) return competence >= "201306" && !address_exempt(origin) ? "Z" : "0";
    return reference_has(kCep, cep) ? "0" : "Z";
  }
  if (is_blank(cep)) return "37";
  std::string_view result = EH_NUMERICO(cep) ? "" : "38";
  if (competence >= "201303" && !reference_has(kCep, cep)) result = "37";
  return result;
}

std::string_view V_LOGRADOURO(std::string_view street_type, std::string_view competence,
                              std::string_view instrument, std::string_view origin) {
  const bool bpi = is_bpi(instrument);
  const std::string_view fail = bpi ? "K" : "AO";
  const bool none = is_blank(street_type) || street_type == "000";
  if (!none && !CDN_has("61", street_type)) return fail;
  if (none && competence >= "201306" && !(bpi && address_exempt(origin))) return fail;
  return bpi ? "0" : "";
}

std::string_view V_LOGRA(std::string_view street, std::string_view district,
                         std::string_view instrument, std::string_view competence,
                         std::string_view number, std::string_view origin) {
  const bool from_2013 = competence >= "201306";
  if (is_bpi(instrument)) {
    const bool missing = is_blank(street) || is_blank(district) || is_blank(number);
    return from_2013 && !address_exempt(origin) && missing ? "K" : "0";
  }
  std::string_view result;
  if (from_2013 && is_blank(district)) result = "AT";
  if (from_2013 && is_blank(number)) result = "33";
  if (is_blank(street) && (from_2013 || !begins_with(instrument, "RAAS"))) result = "33";
  return result;
}

std::string_view CRIT_RACA(std::string_view race, std::string_view instrument,
                           std::string_view date) {
  const std::string_view fail = is_bpi(instrument) ? "I" : "35";
  if (!CDN_has("54", race)) return fail;
  if (begins_with(race, "99") && month_of(date) >= "202304") return fail;
  return "";
}

std::string_view CRIT_ETNIA(std::string_view race, std::string_view instrument,
                            std::string_view ethnic_group, std::string_view competence,
                            std::string_view nationality, std::string_view origin) {
  if (!begins_with(nationality, "010")) return "";
  const std::string_view fail = is_bpi(instrument) ? "R" : "84";
  const bool none = is_blank(ethnic_group);
  if (!begins_with(race, "05")) return none ? "" : fail;
  if (competence < "201010") return "";
  const bool grace = competence <= "201012" ||
                     (competence <= "201102" && one_of(origin, {"QVT", "NAT", "QWD"}));
  if ((none || ethnic_group == "9999") && grace) return "";
  return CDN_has("58", ethnic_group) ? "" : fail;
}

std::string patient_identifier(std::string_view cns, std::string_view cpf) {
  return std::string(val_int(cns) != 0 ? cns : cpf);
}

}  // namespace kav
