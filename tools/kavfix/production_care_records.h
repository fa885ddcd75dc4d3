// The parts of a synthetic APAC or RAAS record that follow from its
// procedures: the patient's sex, age and birth date, and the APAC's
// variable part of its report type.
#pragma once

#include <cstdint>
#include <string>

#include "production_basis.h"

namespace kav::kavfix {

struct CarePatient {
  std::string sex;  // "F" or "M"
  int age = 0;
  std::string birth;  // AAAAMMDD
};

// Patient `serial` of a record of `main` starting in `start_month`: of the
// sex `main` asks (either by serial when none), of an adult age it allows,
// born at the end of a year.
CarePatient care_patient(const BasisProcedure& main, uint64_t serial,
                         const std::string& start_month);

// Whether a row of `p` fits the patient.
bool fits(const BasisProcedure& p, const CarePatient& who);

// The 141 characters of APA_VARIA for a principal of report type `report`
// (PA_LAUDO), with `cid` where it names the principal CID: every field its
// kind's rules ask, filled. `spoiled`: one of them is wrong ("70" for the
// medicines' kinds, "3A" for the oncology and radiotherapy ones, a blank
// CID otherwise).
std::string variable_part_of(const std::string& report, const std::string& cid,
                             const std::string& start_month, bool spoiled);

}  // namespace kav::kavfix
