// Competence ("YYYYMM") and date ("YYYYMMDD") arithmetic and the date
// validators of the patient and care data. Month arithmetic is done on
// year x 12 + month. Dates are compared as text; they are converted to a
// calendar day only to test that they exist.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The current processing competence (CTR_MVM of the control record). It is
// read once and cached, so per-row code does not reread the record; call
// refresh_current_competence() after the control record changes. The view
// stays valid until the next refresh or set.
std::string_view current_competence();
void refresh_current_competence();
// Puts `competence` in the cache without reading the control record (tests,
// and callers that have just written CTR_MVM).
void set_current_competence(std::string_view competence);

// The current competence moved `n` months (back when negative).
std::string DECMVMCTR(int n);
// The year and month of a competence or date moved `n` months. A malformed
// value answers six blanks.
std::string DECCMP(std::string_view competence_or_date, int n);
// How many months take `a` to a value not below `b`: 0 when `a` is not
// below `b`, and 0 when either is not a competence.
int DIFCMP(std::string_view a, std::string_view b);
std::string SOMA1MES(std::string_view competence);
std::string SOMA2MES(std::string_view competence);

// Not blank, 8 digits after trimming, a real calendar day.
bool FDATAOK(std::string_view date);
// Day, month and year parts neither blank nor zero, and a real calendar day.
bool DATA_VALIDA(std::string_view date);
// Age in whole years at the care date (the competence's first day when the
// care date is blank); 998 when it cannot be computed.
int CALCIDADEBPI(std::string_view care_date, std::string_view birth_date, std::string_view competence);
// "JAN/2024": the Portuguese month abbreviation ("???" for a month outside
// 1-12), the separator and the year.
std::string FM3A4(std::string_view competence, std::string_view separator = "/");
// True when the two periods overlap; a discharge date earlier than the end
// ends its period.
bool DTSIMULTANEAS(std::string_view start_a, std::string_view end_a, std::string_view discharge_a,
                   std::string_view start_b, std::string_view end_b, std::string_view discharge_b);

// Date validators: "" when valid, else an occurrence code.
// "18" invalid start date, "21" start month after the current competence.
std::string_view V_DTINVAL(std::string_view start);
// "39" invalid birth date or birth month after the current competence, "80"
// birth after the start date.
std::string_view V_DTNASC(std::string_view birth, std::string_view start);
// From current competence 202004: "Z5" invalid, "Z3" before the request.
std::string_view V_DTAUTORIZACAO(std::string_view authorisation, std::string_view request);
// When the current competence and the start month are after 202504: "Z6"
// invalid, "R4" request after the start.
std::string_view V_DTSOLICITACAO(std::string_view request, std::string_view start);
// From current competence 202004: "Z4" invalid; else the last of "Z0" (after
// the discharge), "Z2" (after the request), "Z1" (after the authorisation).
std::string_view V_DTDIAGNOSTICO(std::string_view diagnosis, std::string_view request,
                                 std::string_view authorisation, std::string_view discharge);
// Surgery dates: "H3" (after today, missing or out of order) or "9K" (not
// after the birth date). `second_procedure` "NAO" checks the first date only.
std::string_view V_DTCIRB(std::string_view procedure, std::string_view first_date,
                          std::string_view second_procedure, std::string_view second_date = "",
                          std::string_view birth_date = "");
// "3A" when the date is blank or earlier than `lower_bound`.
std::string_view V_DTPDR(std::string_view date, std::string_view lower_bound);
std::string_view V_DTCLI(std::string_view date, std::string_view lower_bound);

}  // namespace kav
