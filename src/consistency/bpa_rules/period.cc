#include "consistency/bpa_rules/period.h"

#include <optional>

#include "base/date.h"
#include "base/trim.h"

namespace kav {

namespace {

// A bound: open when blank, else the day it names (empty when it names none).
struct Bound {
  bool open;
  std::optional<Date> day;
};

Bound bound(std::string_view text) {
  if (is_blank(text)) return {true, std::nullopt};
  return {false, Date::parse(text)};
}

}  // namespace

bool in_period(std::string_view date, std::string_view first, std::string_view last) {
  const std::optional<Date> day = Date::parse(date);
  const Bound from = bound(first);
  const Bound to = bound(last);
  if (!day || (!from.open && !from.day) || (!to.open && !to.day)) return false;
  return (from.open || *from.day <= *day) && (to.open || *day <= *to.day);
}

}  // namespace kav
