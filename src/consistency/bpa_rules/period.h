// Whether a date falls in the period of a registry row (a team, a
// professional's bond). Dates are "YYYYMMDD"; a blank bound leaves that side
// open.
#pragma once

#include <string_view>

namespace kav {

// `first` <= `date` <= `last`. A date that is not a real day lies in no
// period; so does any date when a bound is given but is not a real day.
bool in_period(std::string_view date, std::string_view first, std::string_view last);

}  // namespace kav
