// Elapsed time between two moments given as date and time of day, as the
// total hours:minutes:seconds and split into years, months (of 30 days),
// days and the remaining hours. The end time may be "24:00:00".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"

namespace kav {

struct ElapsedTime {
  std::string total;  // hours (of the whole period) ":" mm ":" ss
  std::string years;  // the numbers without leading zeros
  std::string months;
  std::string days;
  std::string hours;  // the hours left over ":" mm ":" ss
};

// Mode "DATAHORA": the times are "hh:mm:ss". Mode "STRING": the times are
// "hhmmss". Empty when a time or date is malformed (a blank time among
// them); another mode is a programming error that ends the program.
std::optional<ElapsedTime> HORAPERIODO(std::string_view start_time, std::string_view end_time,
                                       const Date& start_date, const Date& end_date,
                                       std::string_view mode = "DATAHORA");
// The same with the dates as "YYYYMMDD" texts.
std::optional<ElapsedTime> HORAPERIODO(std::string_view start_time, std::string_view end_time,
                                       std::string_view start_date, std::string_view end_date,
                                       std::string_view mode);

}  // namespace kav
