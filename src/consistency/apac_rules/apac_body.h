// The fields of an APAC header (the current APA record) that its rules
// read, taken once as stored (fixed width), and the procedure rows of the
// APAC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/table.h"

namespace kav {

struct ApacBody {
  std::string uid, number, competence, movement, apac_type, attendance_type, principal;
  std::string start, end, closing, exit_reason;
  std::string cns, cpf, sex, birth, race, ethnic_group, nationality, care_character;
  std::string associated_cid, budget_source, amendment, no_cpf, homeless, ine;
  std::string executing_cns, responsible_cns, director_cns, responsible_cpf, director_cpf;
  std::string name, mother, responsible_person, responsible_name, director_name;
  std::string street, district, house_number, postal_code, street_type, municipality;
  std::string issuer, request_date, authorisation_date;
  std::string variable;  // APA_VARIA: a letter, then the 140 characters of content

  std::string_view start_month() const { return std::string_view(start).substr(0, 6); }
  // The 5th character of the number: the kind of number.
  char number_kind() const { return number.size() > 4 ? number[4] : ' '; }
};

ApacBody read_apac_body(const xbase::Table& apa);

// A procedure row of the APAC.
struct ApacRow {
  std::string seq, procedure, origin, cbo, team, contracted;
  long long quantity = 0;
  std::string movement;
  uint32_t record = 0;  // in PAP
};

// The rows of an APAC in sequence order, read by the establishment +
// competence + number index; PAP's order and record come back after.
std::vector<ApacRow> read_apac_rows(std::string_view establishment, std::string_view competence,
                                    std::string_view number);

// The sequence-"01" row, or else the first row; null without rows.
const ApacRow* first_apac_row(const std::vector<ApacRow>& rows);

}  // namespace kav
