// What synthetic BPA production is made of, read from an installation's
// tables for its open competence: the procedures with what the rules ask
// of a line (sex, ages, maximum, occupations, services, a valid CID), the
// active establishments with their professionals, services and budgeted
// procedures, and the codes a patient's record takes (race, street type,
// postal code). A state installation and a demo folder after its registry
// and budget imports are read alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

struct BasisProcedure {
  std::string code;                      // 10 characters, check digit included
  char document = ' ';                   // PA_DOC
  char sex = 'A';                        // PA_SEXO: "A", "F" or "M"
  int min_age = 0;                       // PA_IDADEMN; 999 no limit
  int max_age = 999;                     // PA_IDADEMX; 999 no limit
  int max_quantity = 0;                  // PA_QTDMAX; 0 no limit
  bool weekday_limit = false;            // PA_CCMANAL "C2"
  std::string financing;                 // TIPO_FINANC of PA_CTF
  std::vector<std::string> occupations;  // S_PACBO; empty: any
  std::vector<std::string> services;     // S_PASRV, service + class; empty: none asked
  // S_PAREGR rule "0001": a BPA-I line of an establishment of reproductive
  // health must come from its service "114" class "007".
  bool reproductive_rule = false;
  // S_PACID: whether it lists CIDs, and the first of them valid in the
  // competence ("" when none is).
  bool lists_cids = false;
  std::string cid;
  // What an APAC asks of its procedures: the report type (PA_LAUDO), a
  // principal (PA_PRINC "S") or secondary (PA_SECUN "S") one, and whether
  // an APAC of it may be continued (PA_APACONT "S").
  std::string report;
  bool principal = false, secondary = false, continuation = false;
  char credit_type = '1';               // PA_TPCC
  std::vector<std::string> attributes;  // S_PADET
  // S_PAPA: the procedures (indexes) an APAC of this principal may carry
  // as secondaries (treatments "01" and "95").
  std::vector<uint32_t> paired;
};

// A range of APAC numbers the manager was granted (S_CFA): its first and
// last 12 digits and the start months it serves.
struct GrantedRange {
  std::string first, last, from, to;
};

struct BasisProfessional {
  std::string cns, cbo;
  std::string ine;   // PRF_INE; "" outside a team
  std::string team;  // sequence (8) and area (4), "" outside a team
  // The days (1 to 28) of the open competence its team's period (the first
  // S_EQUIPE row of its INE in the competence) covers: all of them outside
  // a team, none when the team has no row.
  int first_day = 1, last_day = 28;
  bool home_team = false;  // its team is of a home-care type (22, 23, 46, 47)
  bool irregular = false;  // S_PRFIRR lists it for the establishment
};

struct BasisEstablishment {
  std::string cnes, municipality;
  std::string cep;  // a postal code of its municipality (S_CEP), "" when none
  std::vector<BasisProfessional> professionals;  // S_UPSPRF of the competence
  std::vector<std::string> services;             // S_SRV, service + class
  bool private_provider = false;                 // UPS_NATJUR of groups 2 and 3
  // It holds a habilitation of reproductive health (0403 to 0405) in the
  // competence (S_UPSHA, the first row of each).
  bool reproductive = false;
  // Procedures (indexes) with a budget row (S_IPU) of their own financing
  // type in the competence.
  std::vector<uint32_t> budget;
};

struct ProductionBasis {
  std::string competence;                // CTR_MVM
  std::vector<std::string> occupations;  // S_CDN "50"
  std::string race, street_type;         // a code of S_CDN "54" and "61"
  std::vector<BasisProcedure> procedures;
  std::vector<BasisEstablishment> establishments;  // those with professionals and a budget
  std::vector<std::string> deactivated;            // S_UPS rows marked "D"
  std::string any_cid;                             // a CID of S_CID valid in the competence
  std::string unit;                                // SS_UFIBGE
  std::vector<GrantedRange> granted;               // S_CFA, when the folder has it
  std::string supplier;                            // a CNPJ of S_FORNEC, "" when none
};

// Reads the basis of the installation in `folder` (whose tables must be
// free). Invalid, saying what the folder lacks, when no establishment has
// both professionals and a budget in the open competence.
Status read_production_basis(const std::string& folder, ProductionBasis* out);

}  // namespace kav::kavfix
