#include "shell/common/elapsed_time.h"

#include <cstdint>
#include <cstdio>

#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr int64_t kDay = 86400;

bool two_digits(std::string_view s, size_t at, int* out) {
  if (at + 2 > s.size() || s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9')
    return false;
  *out = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

// Seconds of a time of day, 0 .. 86400 ("24:00:00").
std::optional<int64_t> parse_time(std::string_view t, bool with_colons) {
  const size_t step = with_colons ? 3 : 2;
  if (t.size() != (with_colons ? 8u : 6u)) return std::nullopt;
  if (with_colons && (t[2] != ':' || t[5] != ':')) return std::nullopt;
  int h, m, s;
  if (!two_digits(t, 0, &h) || !two_digits(t, step, &m) || !two_digits(t, 2 * step, &s))
    return std::nullopt;
  if (h > 24 || m > 59 || s > 59 || (h == 24 && m + s > 0)) return std::nullopt;
  return h * 3600 + m * 60 + s;
}

bool colons_for(std::string_view mode) {
  if (mode == "DATAHORA") return true;
  if (mode != "STRING")
    analyst_abort("Sr(a). Analista: MODO DE HORAPERIODO DEVE SER STRING OU DATAHORA");
  return false;
}

// Seconds of the clock difference from a to b: a day is added when b is
// earlier, and whole days read as none.
int64_t clock_difference(int64_t a, int64_t b) { return (b - a + kDay) % kDay; }

// n seconds as hours ":" mm ":" ss, the hours in at least `hour_digits`.
std::string hms(int64_t n, int hour_digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld:%02lld:%02lld", hour_digits,
                static_cast<long long>(n / 3600), static_cast<long long>(n / 60 % 60),
                static_cast<long long>(n % 60));
  return buf;
}

// The total of a period over D > 0 calendar days, in seconds.
int64_t total_over_days(int64_t start, int64_t end, int64_t d) {
  const int64_t parts = clock_difference(start, kDay) + clock_difference(0, end);
  int64_t s = parts;
  if (start == 0 && end == kDay) {
    s = kDay;
    d += 1;
  }
  if (s < kDay && end == kDay) {
    s += kDay;
  } else if (s == 0 && start == 0 && end == 0) {
    s = d * kDay;
  } else if (s < kDay) {
    if (d > 1) {
      s += (d - 1) * kDay;
      if (start != 0) d -= 1;
    } else if (d == 1 && (start == 0 || start == kDay)) {
      s += kDay;
    }
  }
  return s >= kDay ? d * kDay + s % kDay : parts;
}

ElapsedTime split(int64_t total, int hour_digits) {
  const int64_t hours = total / 3600;
  int64_t days = hours / 24;
  int64_t months = days / 30;
  days -= 30 * months;
  const int64_t years = months / 12;
  months -= 12 * years;
  return {hms(total, hour_digits), std::to_string(years), std::to_string(months),
          std::to_string(days), hms(hours % 24 * 3600 + total % 3600, 1)};
}

// `days`: the end date minus the start date, empty when a date is malformed.
std::optional<ElapsedTime> elapsed(std::string_view start_time, std::string_view end_time,
                                   std::optional<int64_t> days, std::string_view mode) {
  const bool colons = colons_for(mode);
  const std::optional<int64_t> start = parse_time(start_time, colons);
  const std::optional<int64_t> end = parse_time(end_time, colons);
  if (!start || !end || !days) return std::nullopt;
  if (*days > 0) return split(total_over_days(*start, *end, *days), 1);
  // Within one day the clock difference, its hours in two digits.
  const int64_t total = *start == 0 && *end == kDay ? kDay : clock_difference(*start, *end);
  return split(total, 2);
}

}  // namespace

std::optional<ElapsedTime> HORAPERIODO(std::string_view start_time, std::string_view end_time,
                                       const Date& start_date, const Date& end_date,
                                       std::string_view mode) {
  return elapsed(start_time, end_time, days_between(start_date, end_date), mode);
}

std::optional<ElapsedTime> HORAPERIODO(std::string_view start_time, std::string_view end_time,
                                       std::string_view start_date, std::string_view end_date,
                                       std::string_view mode) {
  const std::optional<Date> start = Date::parse(start_date);
  const std::optional<Date> end = Date::parse(end_date);
  std::optional<int64_t> days;
  if (start && end) days = days_between(*start, *end);
  return elapsed(start_time, end_time, days, mode);
}

}  // namespace kav
