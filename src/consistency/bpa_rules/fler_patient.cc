// The patient data of an individual BPA line: identity, dates, race and
// ethnic group, nationality, address.
#include <optional>

#include "base/begins_with.h"
#include "base/competence.h"
#include "base/date.h"
#include "base/trim.h"
#include "consistency/bpa_rules/fler_checks.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/field_checks.h"
#include "intake/validators/patient_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

constexpr std::string_view kInstrument = "BPI";

// Procedure groups whose lines may leave the attendance date blank.
bool undated_group(std::string_view procedure) {
  return begins_with(procedure, "0302") || begins_with(procedure, "080301");
}

const Date& first_attendance() {
  static const Date kFirst = *Date::from_ymd(2007, 10, 1);
  return kFirst;
}

}  // namespace

std::string_view attendance_month(const FlerLine& l) {
  return is_blank(l.attendance_date) ? std::string_view(l.competence) : month_of(l.attendance_date);
}

std::string_view patient_data(const FlerLine& l) {
  if (is_blank(l.patient_name) || is_blank(l.municipality) || !DATA_VALIDA(l.birth_date))
    return "G";
  if (!is_blank(l.attendance_date) && !DATA_VALIDA(l.attendance_date)) return "J";
  if (!V_SEXO(l.sex).empty()) return "H";
  if (!CRIT_RACA(l.race, kInstrument, attendance_month(l)).empty()) return "I";
  if (!CRIT_ETNIA(l.race, kInstrument, l.ethnic_group, l.competence, l.nationality, l.origin)
           .empty())
    return "R";
  if (!V_UFNASC(l.nationality).empty()) return "S";
  return "0";
}

std::string_view attendance_date(const FlerLine& l) {
  if (is_blank(l.attendance_date)) return undated_group(l.procedure) ? "0" : "J";
  const std::optional<Date> seen = Date::parse(l.attendance_date);
  const std::optional<Date> birth = Date::parse(l.birth_date);
  const std::optional<Competence> competence = Competence::parse(l.competence);
  if (!seen || !birth || !competence) return "J";
  const bool misplaced =
      *seen < *birth || *seen < first_attendance() || seen->competence() > *competence;
  return misplaced ? "J" : "0";
}

std::string_view address(const FlerLine& l) {
  if (!V_MUNIC(l.municipality).empty()) return "8";
  std::string_view code = V_CEP(l.postal_code, l.competence, kInstrument, l.origin);
  if (code == "0") code = V_LOGRADOURO(l.street_type, l.competence, kInstrument, l.origin);
  if (code == "0")
    code = V_LOGRA(l.street, l.district, kInstrument, l.competence, l.house_number, l.origin);
  return code;
}

}  // namespace kav
