// The record checks of a BPA line: the competence window, the
// establishment, repeated lines and, on an individual line, the patient's
// data, documents and address and the professional.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

// One BPA line as the record checks read it. A consolidated line ("BPA")
// needs only the competence, establishment, procedure, sheet and sequence.
struct FlerLine {
  std::string kind;  // "BPA" consolidated, "BPI" individual
  std::string competence;
  std::string establishment;
  std::string procedure;  // 10 characters
  std::string sheet;
  std::string sequence;
  std::string cbo;
  std::string professional_cns;
  std::string origin;
  // The patient.
  std::string patient_name;
  std::string municipality;
  std::string sex;
  std::string race;
  std::string ethnic_group;
  std::string nationality;
  std::string birth_date;       // YYYYMMDD
  std::string attendance_date;  // YYYYMMDD, blank when not informed
  std::string care_character;
  std::string patient_cns;
  std::string patient_cpf;
  std::string postal_code;
  std::string street_type;
  std::string district;
  std::string street;
  std::string house_number;
  // The line's own record in PRD (consolidated) or BPI (individual), which
  // is not its own repetition; 0 when the line is not stored.
  uint32_t record = 0;
  // False when the caller knows that no other line holds the line's place
  // (a walk that has seen every place); the repetition check is then not
  // searched for.
  bool may_repeat = true;
};

// "0" accepted, else the first finding:
//   "2" a competence after the open one; "1" one more than 3 months before
//       it (5 for procedures allowed six months, PA_6MESES "S") or not a
//       competence;
//   "6", "5", "4" the establishment's code wrong, unknown or inactive;
//   "7" another line with the same place (consolidated: establishment,
//       competence, sheet, sequence; individual: also professional and CBO);
//       a consolidated line ends here;
//   "T" the professional listed as irregular;
//   "G" name, municipality or birth date missing or invalid; "J" an invalid
//       or misplaced attendance date, or an invalid CPF; "H" sex; "I" race;
//       "R" ethnic group; "S" nationality;
//   "L" a patient without CNS or CPF for a procedure that demands one, an
//       invalid patient CNS or an invalid professional CNS;
//   "8" municipality unknown; "Z", "K" postal code and address.
// Tables searched for repetitions keep their order and record.
std::string_view CRIT_FLER(const FlerLine& line);

// The two allowances of the competence window beyond its three months:
// the cytology and mammography of 201501 presented in 201505, and up to
// five months for a procedure accepted six months late (PA_6MESES "S" in
// the open competence, from 201107). Inside a rule session.
bool late_screening(std::string_view competence, std::string_view procedure,
                    std::string_view open);
bool six_months_allowed(std::string_view procedure, std::string_view open);

}  // namespace kav
