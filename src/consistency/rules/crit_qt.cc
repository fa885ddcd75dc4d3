#include "consistency/rules/crit_qt.h"

#include <algorithm>
#include <optional>

#include "base/begins_with.h"
#include "base/date.h"
#include "base/trim.h"
#include "base/val.h"
#include "consistency/rules/rule_session.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kPairs("PAPA", "PAPA_CMP + PAPA_TRAT + PAPA_PRINC + PAPA_SECUN");

// Quantities of the QJR origin that pass whatever the catalogue says.
struct VesperMaximum {
  std::string_view from;  // first competence
  std::string_view procedure;
  long maximum;
};

constexpr VesperMaximum kVesperMaxima[] = {
    {"201107", "060438004", 8},  {"201107", "060438005", 12}, {"201107", "060438006", 7},
    {"201306", "060432012", 12}, {"201306", "060438007", 6},  {"201508", "060468002", 4},
};

bool QTD_MAX_VESPRA(std::string_view competence, std::string_view procedure, long quantity) {
  return std::any_of(std::begin(kVesperMaxima), std::end(kVesperMaxima),
                     [&](const VesperMaximum& m) {
                       return competence >= m.from && begins_with(procedure, m.procedure) &&
                              quantity <= m.maximum;
                     });
}

std::string_view nine(std::string_view code) {
  return code.substr(0, std::min<size_t>(code.size(), 9));
}

// The day of `date` when it is a real day of the competence.
std::optional<int> day_in(std::string_view date, std::string_view competence) {
  const std::optional<Date> d = Date::parse(date);
  if (!d || month_of(date) != competence) return std::nullopt;
  return d->day();
}

// The PAPA_QTMAX of the "01" pairing of a secondary with its principal;
// empty when they are not paired.
std::optional<std::string> pair_maximum(std::string_view competence, std::string_view principal,
                                        std::string_view procedure) {
  SearchKey key;
  key.add(competence, 6).add("01", 2).add(nine(principal), 9).add(nine(procedure), 9);
  IndexScope pairs(kPairs);
  if (!pairs.seek_exact(key.view())) return std::nullopt;
  return rtrim(pairs.field("PAPA_QTMAX"));
}

// The verdict of a secondary procedure against its pairing's maximum;
// empty when the pairing sets none.
std::optional<std::string_view> pairing_verdict(std::string_view competence,
                                                std::string_view procedure, long quantity,
                                                std::string_view principal, std::string_view start,
                                                std::string_view end, std::string_view closing) {
  const std::optional<std::string> qtmax = pair_maximum(competence, principal, procedure);
  if (!qtmax) return std::nullopt;
  long maximum = 0;
  const bool dated = !is_blank(start) || !is_blank(end) || !is_blank(closing);
  if (begins_with(*qtmax, "C2") && dated) maximum = QTMAXIMA(competence, start, end, closing);
  else if (val_int(*qtmax) > 0) maximum = static_cast<long>(val_int(*qtmax));
  else return std::nullopt;
  return quantity > maximum ? "2" : "0";
}

}  // namespace

std::string_view CRIT_QT(std::string_view competence, std::string_view procedure, long quantity,
                         std::string_view origin, std::string_view start_date,
                         std::string_view end_date, std::string_view closing_date,
                         std::string_view principal, std::string_view attendance_type,
                         std::string_view apac_type, std::string_view /*apac_number*/) {
  RuleCall call;
  if (quantity < 0) return "3";
  const bool bpa_c = begins_with(origin, "BPA");
  if (quantity == 0 && (bpa_c || begins_with(origin, "BPI"))) return "1";
  if (bpa_c) return "0";
  if (begins_with(origin, "APA") && begins_with(attendance_type, "07") &&
      begins_with(apac_type, "2") && quantity > 0)
    return "2";
  if (begins_with(origin, "QJR") && QTD_MAX_VESPRA(competence, procedure, quantity)) return "0";
  if (!is_blank(principal) && nine(principal) != nine(procedure)) {
    if (auto v = pairing_verdict(competence, procedure, quantity, principal, start_date, end_date,
                                 closing_date))
      return *v;
  }
  const ProcedureFacts& pa = RuleSession::current().procedure(competence, procedure);
  const bool weekday_rule = begins_with(pa.quantity_rule, "C2");
  if (pa.max_quantity > 0 && !weekday_rule && quantity > pa.max_quantity) return "2";
  if (weekday_rule && quantity > QTMAXIMA(competence, start_date, end_date, closing_date))
    return "2";
  return "0";
}

int QTMAXIMA(std::string_view competence, std::string_view start_date, std::string_view end_date,
             std::string_view closing_date) {
  const std::optional<Competence> month = Competence::parse(competence);
  if (!month) return 0;
  const int first = day_in(start_date, competence).value_or(1);
  int last = day_in(end_date, competence).value_or(31);
  if (const std::optional<int> closing = day_in(closing_date, competence))
    last = std::min(last, *closing);
  if (first == last) return 1;
  last = std::min(last, days_in_month(month->year(), month->month()));
  int alternate[2] = {0, 0};  // Mon/Wed/Fri, Tue/Thu/Sat
  for (int day = first; day <= last; ++day) {
    const int64_t n = Date::from_ymd(month->year(), month->month(), day)->day_number();
    const int weekday = static_cast<int>(((n + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    if (weekday != 0) ++alternate[(weekday + 1) % 2];
  }
  return std::max(alternate[0], alternate[1]);
}

}  // namespace kav
