// The arguments of the procedure chain for one production line, built in
// one place for each kind of line so that an import and the consistency run
// judge a line with the same values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/table.h"

namespace kav {

// The APAC a procedure row belongs to, as its caller holds it.
struct ApacHeader {
  std::string attendance_type;  // APA_TPATEN
  std::string start_date;       // APA_DTINIC, YYYYMMDD
  std::string birth_date;       // APA_DTNASC, YYYYMMDD
};

struct RuleLine {
  std::string procedure;  // 10 characters: 9 digits and the check digit
  std::string establishment;
  std::string competence;
  std::string origin;   // "BPA", "BPI", the APAC row's or RAAS row's origin
  std::string program;  // "BPA", "PRENATAL", ..., "APAC", "AD", "PSI"
  std::string cnpj;
  std::string invoice;
  std::string authorization;  // the APAC number, blank elsewhere
  std::string cbo;
  std::string sex;
  std::string movement;
  std::string expected_movement;
  std::string patient_cns;
  std::string service;
  std::string service_class;
  int age = 0;
  std::string cid;
  std::string patient_cpf;
  std::string principal;  // the APAC's main procedure (9 digits)
  std::string budget_source;
  std::string amendment;
  std::string race;
  std::string nationality;

  // The line itself when it is a record of BPI or BPIHST, so that the "97"
  // exclusion does not find it; empty and 0 otherwise.
  std::string_view table;
  uint32_t record = 0;
  // The header of an APAC row, when the caller holds it; the chain reads it
  // from APA when it is not given.
  const ApacHeader* apac = nullptr;
};

// The program of a BPA line from its origin: "NAT"/"NAW" PRENATAL, "QVT"
// TULVENA, "QWD" BROSSEL, "QKH" KETHRA, any other BPA.
std::string_view bpa_program(std::string_view origin);

// The arguments for the current record of each production table. The open
// competence is the movement a BPA line is expected in.
RuleLine bpa_c_rule_line(const xbase::Table& prd, std::string_view open_competence);
RuleLine bpa_i_rule_line(const xbase::Table& bpi, std::string_view open_competence);
// An APAC procedure row (PAP) and its APAC (APA).
RuleLine apac_rule_line(const xbase::Table& pap, const xbase::Table& apa);
// A RAAS procedure row (RAPA) and its RAAS (RAS).
RuleLine raas_rule_line(const xbase::Table& rapa, const xbase::Table& ras);

}  // namespace kav
