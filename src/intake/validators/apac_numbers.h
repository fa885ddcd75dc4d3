// APAC and RAAS authorisation numbers (13 digits: unit code, year, kind
// digit, sequence, check digit) against the number tables: the ranges the
// manager was granted (CFA), the elective ranges of each state (CDN group
// "56") and the ranges already processed nationally (FXAPAC, FXRAAS).
#pragma once

#include <string_view>

namespace kav {

// "" valid; "14" zero or wrong check digit; "50" a number not allowed (kind
// digit, unit code, year or elective range); "NR" inside a range already
// processed (from 200809, APAC types other than 2 and 4).
std::string_view V_NUMAPAC(std::string_view number, std::string_view competence,
                           std::string_view apac_type);

// The first 12 digits of a number against the granted ranges of CFA: ""
// inside a range whose competence window holds `start_competence` (its
// first six characters are used), "17" outside every range (an empty table
// and a number below the first range included), "83" inside a range but
// outside its window. CFA is left where the search left it.
std::string_view NUMAPOK(std::string_view number12, std::string_view start_competence);

// The allowed-number tests of V_NUMAPAC, without the check digit, on the
// current competence: true when the number passes. A kind-6 number outside
// the elective ranges also shows a message and waits for a key. Numbers
// beginning "00" pass; zero fails.
bool CRIT_NAPAC_SEM_DIGITO(std::string_view number);

// Whether the number lies in an elective range: from 201201 a number not
// beginning "99" belongs exactly when its unit code is the installation's
// (SS_UFIBGE); otherwise the CDN group "56" items of the owner ("99" or the
// installation's SS_UFSIGL) give the ranges.
bool FAIXA_ELETIVA(std::string_view number, std::string_view competence);

// The tables of numbers already processed.
enum class ProcessedRanges { kApac, kRaas };  // FXAPAC, FXRAAS

// Whether the first 12 digits fall in a range of a processed-number table:
// equal to a range start, or between the start and the end of the range
// just before.
bool in_processed_range(ProcessedRanges table, std::string_view number12);

}  // namespace kav
