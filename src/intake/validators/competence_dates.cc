#include "intake/validators/competence_dates.h"

#include <optional>

#include "base/begins_with.h"
#include "base/clock.h"
#include "base/competence.h"
#include "base/date.h"
#include "base/trim.h"
#include "base/val.h"
#include "store/fields.h"

namespace kav {

namespace {

constexpr std::string_view kNoCompetence = "      ";

struct CurrentCompetence {
  std::string value;
  bool loaded = false;
};

CurrentCompetence& cached() {
  static CurrentCompetence c;
  return c;
}

// The year and month of a competence or a date.
std::optional<Competence> competence_of(std::string_view s) {
  return s.size() < 6 ? std::nullopt : Competence::parse(s.substr(0, 6));
}

bool is_date(std::string_view s) { return Date::parse(s).has_value(); }

std::string_view month_of(std::string_view date) { return date.substr(0, 6); }

// A valid date after today.
bool after_today(const std::optional<Date>& d) { return d && *d > current_clock().now().date; }

// "3A" for a date that is blank, not a date or earlier than the bound.
std::string_view date_not_before(std::string_view date, std::string_view lower_bound) {
  return !is_date(date) || date < lower_bound ? "3A" : "";
}

}  // namespace

std::string_view current_competence() {
  if (!cached().loaded) refresh_current_competence();
  return cached().value;
}

void refresh_current_competence() {
  set_current_competence(control_field("CTR", "CTR_MVM"));
}

void set_current_competence(std::string_view competence) {
  cached().value.assign(competence);
  cached().loaded = true;
}

std::string DECMVMCTR(int n) { return DECCMP(current_competence(), n); }

std::string DECCMP(std::string_view competence_or_date, int n) {
  const std::optional<Competence> c = competence_of(competence_or_date);
  const std::optional<Competence> moved = c ? c->add_months(n) : std::nullopt;
  return moved ? moved->text() : std::string(kNoCompetence);
}

int DIFCMP(std::string_view a, std::string_view b) {
  const std::optional<Competence> from = competence_of(a);
  const std::optional<Competence> to = competence_of(b);
  if (!from || !to || *from >= *to) return 0;
  return months_between(*from, *to);
}

std::string SOMA1MES(std::string_view competence) { return DECCMP(competence, 1); }

std::string SOMA2MES(std::string_view competence) { return DECCMP(competence, 2); }

bool FDATAOK(std::string_view date) {
  const size_t b = date.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  return is_date(date.substr(b, date.find_last_not_of(' ') - b + 1));
}

bool DATA_VALIDA(std::string_view date) { return is_date(date); }

int CALCIDADEBPI(std::string_view care_date, std::string_view birth_date,
                 std::string_view competence) {
  constexpr int kUnknown = 998;
  const std::optional<Date> birth = Date::parse(birth_date);
  if (!birth || birth->year() < 1880) return kUnknown;
  std::optional<Date> care;
  if (is_blank(care_date)) {
    const std::optional<Competence> c = competence_of(competence);
    if (c) care = Date::from_ymd(c->year(), c->month(), 1);
  } else {
    care = Date::parse(care_date);
  }
  if (!care) return kUnknown;
  int age = care->year() - birth->year();
  if (birth->month() > care->month() ||
      (birth->month() == care->month() && birth->day() > care->day())) {
    --age;
  }
  return age < 0 || age > 999 ? kUnknown : age;
}

std::string FM3A4(std::string_view competence, std::string_view separator) {
  static constexpr std::string_view kMonths[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                 "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  const std::string_view mm = competence.size() >= 6 ? competence.substr(4, 2) : "";
  const bool numeric = mm.size() == 2 && mm[0] >= '0' && mm[0] <= '9' && mm[1] >= '0' && mm[1] <= '9';
  const int month = numeric ? (mm[0] - '0') * 10 + (mm[1] - '0') : 0;
  std::string out(month >= 1 && month <= 12 ? kMonths[month - 1] : "???");
  out += separator;
  out += competence.substr(0, 4);
  return out;
}

bool DTSIMULTANEAS(std::string_view start_a, std::string_view end_a, std::string_view discharge_a,
                   std::string_view start_b, std::string_view end_b, std::string_view discharge_b) {
  // A period ends at its discharge when that is informed and earlier.
  if (!is_blank(discharge_a) && discharge_a < end_a) end_a = discharge_a;
  if (!is_blank(discharge_b) && discharge_b < end_b) end_b = discharge_b;
  if (start_a > start_b) return !(start_a > end_b);
  return !(end_a < start_b);
}

std::string_view V_DTINVAL(std::string_view start) {
  if (!is_date(start)) return "18";
  return month_of(start) > current_competence() ? "21" : "";
}

std::string_view V_DTNASC(std::string_view birth, std::string_view start) {
  if (!is_date(birth) || month_of(birth) > current_competence()) return "39";
  return !is_blank(start) && birth > start ? "80" : "";
}

std::string_view V_DTAUTORIZACAO(std::string_view authorisation, std::string_view request) {
  if (current_competence() < "202004") return "";
  if (!is_date(authorisation)) return "Z5";
  return authorisation < request ? "Z3" : "";
}

std::string_view V_DTSOLICITACAO(std::string_view request, std::string_view start) {
  if (current_competence() <= "202504" || month_of(start) <= "202504") return "";
  if (!is_date(request)) return "Z6";
  return request > start ? "R4" : "";
}

std::string_view V_DTDIAGNOSTICO(std::string_view diagnosis, std::string_view request,
                                 std::string_view authorisation, std::string_view discharge) {
  if (current_competence() < "202004") return "";
  if (!is_date(diagnosis)) return "Z4";
  std::string_view code;
  if (!is_blank(discharge) && diagnosis > discharge) code = "Z0";
  if (!is_blank(request) && diagnosis > request) code = "Z2";
  if (!is_blank(authorisation) && diagnosis > authorisation) code = "Z1";
  return code;
}

std::string_view V_DTCIRB(std::string_view procedure, std::string_view first_date,
                          std::string_view second_procedure, std::string_view second_date,
                          std::string_view birth_date) {
  if (begins_with(second_procedure, "NAO")) {
    if (is_blank(first_date) && val_int(procedure) == 0) return "";
    const std::optional<Date> first = Date::parse(first_date);
    if (!first || after_today(first)) return "H3";
    return !is_blank(birth_date) && first_date <= birth_date ? "9K" : "";
  }
  if (is_blank(second_date)) return val_int(second_procedure) == 0 ? "" : "H3";
  const std::optional<Date> second = Date::parse(second_date);
  return !second || after_today(second) || second_date < first_date ? "H3" : "";
}

std::string_view V_DTPDR(std::string_view date, std::string_view lower_bound) {
  return date_not_before(date, lower_bound);
}

std::string_view V_DTCLI(std::string_view date, std::string_view lower_bound) {
  return date_not_before(date, lower_bound);
}

}  // namespace kav
