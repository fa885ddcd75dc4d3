// ADVERTENCIA_SEXO: the lines of a consistency run whose procedure does not
// admit the patient's sex but are accepted with an advisory, listed after
// the BPA-I phase (R0350_SEXO). Made afresh by each run in the program
// folder, indexed on TIPO + UID + CNS + CMP.
#pragma once

#include <string>

#include "base/status.h"
#include "consistency/register/run_tables.h"
#include "xbase/table.h"

namespace kav {

const RunTable& sex_advisory_table();

// One advisory row.
struct SexAdvisory {
  std::string tipo;       // "APAC" or "BPI"
  std::string uid, cmp;   // establishment, competence
  std::string cns;        // the patient's CNS, or the CPF when the CNS is zero
  std::string apac;       // APAC number; blank for a BPA-I line
  std::string procedure;  // 10 characters: 9 digits and the check digit
  std::string sexo, mvm, cnsmed, cbo;
  std::string folha, seq;  // BPA-I sheet and sequence; the APAC row's sequence
  std::string erro;        // the verdict that became an advisory
};

// The advisory of the current BPI record.
SexAdvisory bpi_sex_advisory(const xbase::Table& bpi, char verdict);
// The advisory of the current PAP record of the current APA record; the
// professional is the APAC's responsible physician.
SexAdvisory apac_sex_advisory(const xbase::Table& pap, const xbase::Table& apa, char verdict);

// Makes ADVERTENCIA_SEXO afresh, empty, open under its name.
Status create_sex_advisory_table();
// Appends the row to ADVERTENCIA_SEXO, opened when it is not.
Status add_sex_advisory(const SexAdvisory& a);

}  // namespace kav
