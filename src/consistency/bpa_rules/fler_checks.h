// The checks of a BPA line that CRIT_FLER runs in turn, each answering "0"
// or its finding.
#pragma once

#include <string_view>

#include "consistency/bpa_rules/crit_fler.h"

namespace kav {

// The competence against the open one.
std::string_view competence_window(const FlerLine& l);

// Another line of the same place in PRD or in BPI.
std::string_view repeated_consolidated_line(const FlerLine& l);
std::string_view repeated_individual_line(const FlerLine& l);

// The patient's name, birth date, sex, race, ethnic group and nationality,
// with the attendance date's validity.
std::string_view patient_data(const FlerLine& l);
// The attendance date against the procedure, the birth and the competence.
std::string_view attendance_date(const FlerLine& l);
// A foreign patient without documents before 2012: accepted, no further
// check.
bool undocumented_foreigner_before_2012(const FlerLine& l);
// The patient's CNS or CPF where the procedure demands one.
std::string_view identification(const FlerLine& l);
// The patient's CNS and CPF and the professional's CNS, when given.
std::string_view documents(const FlerLine& l);
// Municipality, postal code, street type and address.
std::string_view address(const FlerLine& l);

// The month the line's patient data is dated by: the attendance month, or
// the competence when the attendance date is blank.
std::string_view attendance_month(const FlerLine& l);

}  // namespace kav
