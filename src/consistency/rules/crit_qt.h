// The quantity of a production line against the maxima of the procedure
// and of its pairing with the APAC's main procedure.
#pragma once

#include <string_view>

namespace kav {

// "0" accepted; "3" negative; "1" zero on a BPA line; "2" above the maximum.
// Dates are YYYYMMDD (blank when not given).
std::string_view CRIT_QT(std::string_view competence, std::string_view procedure, long quantity,
                         std::string_view origin, std::string_view start_date = {},
                         std::string_view end_date = {}, std::string_view closing_date = {},
                         std::string_view principal = {}, std::string_view attendance_type = {},
                         std::string_view apac_type = {}, std::string_view apac_number = {});

// The most sessions on alternate weekdays that fit in the competence between
// the start, end and closing dates: the larger of the counts of Mondays,
// Wednesdays and Fridays and of Tuesdays, Thursdays and Saturdays; 1 when
// the first and last day are the same, 0 when the last comes before the
// first.
int QTMAXIMA(std::string_view competence, std::string_view start_date, std::string_view end_date,
             std::string_view closing_date);

}  // namespace kav
