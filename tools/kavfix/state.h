// A state secretariat's installation at scale, as a model: the reference
// kit's procedures and their rules, the registry's establishments with
// their services, occupations, habilitations and professionals, and the
// budget, all a pure function of the options (seed included). `kavfix
// state` writes the model into a folder; a benchmark that builds the same
// model knows which production lines the rules will accept or refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

inline constexpr uint64_t kStateSeed = 1997;
inline constexpr int kMaxStateEstablishments = 100000;
inline constexpr int kMaxStateProcedures = 20000;
// Budget rows, both competences together, beyond which the options are
// refused (about 2 GB of table).
inline constexpr uint64_t kMaxStateBudgetRows = 10000000;
// Professionals of one establishment, and of all (each has a row of
// S_UPSPRF in both competences), asked by count.
inline constexpr int kMaxStateProfessionalsPerEstablishment = 1000;
inline constexpr uint64_t kMaxStateProfessionals = 2000000;

struct StateOptions {
  std::string uf = "SP";              // state abbreviation
  std::string competence = "202611";  // the open competence, AAAAMM
  int establishments = 5000;
  int procedures = 2000;
  // Professionals per establishment; 0: one of each of its occupations,
  // two of every third.
  int professionals = 0;
  uint64_t seed = kStateSeed;
  // The first municipality (IBGE code of the state, and its name) when the
  // installation is a municipality's; "": made up as the others.
  std::string municipality, municipality_name;
};

// A code and its name in the kit's code lists (S_CDN).
struct CodeName {
  std::string code, name;
};

struct ServiceClass {
  std::string service, cls;  // "114", "007"
};

// A habilitation a procedure requires (S_PAHA); a blank group stands alone.
struct RequiredHabilitation {
  std::string group, habilitation;
};

// A procedure of the kit (S_PA) with the rows of the tables keyed by it.
struct StateProcedure {
  std::string code;  // PA_ID, 9 digits
  char check_digit;  // PA_DV
  std::string description;
  std::string document;                             // PA_DOC, "0"-"9", "A"-"E"
  std::string financing;                            // PA_CTF: "01", "02", "04"-"08" or blank
  std::string complexity;                           // PA_CPX
  std::string rubric;                               // PA_RUB
  std::string sex;                                  // PA_SEXO: "A", "F", "M"
  int min_age = 0, max_age = 0;                     // PA_IDADEMN, PA_IDADEMX; 999 no limit
  int max_quantity = 0;                             // PA_QTDMAX; 0 no limit
  std::string report;                               // PA_LAUDO: "01", "03", "04", "06" or blank
  std::string weekday_limit;                        // PA_CCMANAL: "C2" or blank
  std::string credit_type;                          // PA_TPCC, "1"-"5"
  std::string cnrac;                                // PA_CNRAC "S"/"N"
  std::string elective;                             // PA_ELETIVA "S"/"N"
  std::string requires_cbo;                         // PA_EXIGCBO "S"/"N"
  std::string requires_cid;                         // PA_EXIGCAS "S"/"N" (associated CID)
  std::string principal, secondary;                 // PA_PRINC, PA_SECUN "S"/"N"
  std::string age_in_bpa;                           // PA_IDEBPA "S"/"N"
  std::string patient_cns;                          // PA_CNSPCN "S"/"N"
  int64_t value_cents = 0;                          // PA_TOTAL
  std::vector<std::string> occupations;             // S_PACBO
  std::vector<ServiceClass> services;               // S_PASRV
  std::vector<RequiredHabilitation> habilitations;  // S_PAHA, by group
  std::vector<std::string> cids;                    // S_PACID
  std::vector<std::string> rules;                   // S_PAREGR, "0001"-"0015"
  std::vector<std::string> attributes;              // S_PADET, "051"-"070"

  // The 10-character code of the production lines.
  std::string full_code() const { return code + check_digit; }
};

// A pair of procedures (S_PAPA): treatment "01", "95", "97", "98" or "99";
// the maximum quantity of a "01" secondary is digits or "C2".
struct StatePair {
  std::string treatment, principal, secondary, max_quantity;
};

struct StateCid {
  std::string code, description;
  std::string sex;          // RESTRSEXO: "1" male only, "3" female only, "0"
  std::string radiation;    // CAMPOS_RAD
  std::string first, last;  // CMP_INI, CMP_FIM
};

struct StateMunicipality {
  std::string code;  // IBGE, 6 digits
  std::string name, condition;
};

// A habilitation an establishment holds (S_UPSHA), with its period.
struct HeldHabilitation {
  std::string habilitation, first, last;
};

struct StateTeam {
  std::string area, sequence, ine, type, name;
  std::string first, last;  // its period, AAAAMMDD
};

struct StateProfessional {
  std::string cns, cpf, name, occupation;
  int hours = 0;
  int team = -1;  // index in the establishment's teams, -1 none
};

struct StateEstablishment {
  std::string cnes;     // UPS_ID
  std::string unit_id;  // UNIDADE_ID
  std::string municipality;
  std::string name;
  std::string provider_type;  // UPS_TP
  std::string unit_type;      // UPS_TUP
  std::string legal_nature;   // UPS_NATJUR
  std::string person;         // UPS_IN_FJ: "J" or "F"
  std::string taxpayer;       // UPS_CGCCPF: CNPJ or CPF
  std::string maintainer;     // UPS_MNT: CNPJ, blank when none
  std::string agency, account;
  std::vector<ServiceClass> services;            // S_SRV, both competences
  std::vector<HeldHabilitation> habilitations;   // S_UPSHA
  std::vector<StateProfessional> professionals;  // S_UPSPRF, counted in S_EMU
  std::vector<StateTeam> teams;                  // S_EQUIPE
  // The procedures it bills, as indexes, each with a budget row (S_IPU)
  // of each of its budget_financings() in both competences.
  std::vector<uint32_t> budget;
};

struct StateMaintainer {
  std::string cnpj, name, municipality, agency, account;
};

// A supplier to whom credit may be assigned (S_FORNEC).
struct StateSupplier {
  std::string cnpj, name, municipality;
};

// A professional with an irregular registration (S_PRFIRR).
struct IrregularProfessional {
  std::string cnes, cpf, cns;
};

struct StateModel {
  StateOptions options;
  std::string uf_code, uf_name;
  std::string previous;  // the competence before the open one
  std::vector<StateMunicipality> municipalities;
  std::vector<CodeName> occupations;  // CBOs (code list "50")
  std::vector<CodeName> services;     // "05"; the classes are in service_classes
  std::vector<ServiceClass> service_classes;
  std::vector<CodeName> habilitations;  // "47"
  std::vector<CodeName> attributes;     // "64"
  std::vector<StateProcedure> procedures;
  std::vector<StatePair> pairs;
  std::vector<StateCid> cids;
  std::vector<StateEstablishment> establishments;
  std::vector<StateMaintainer> maintainers;
  std::vector<StateSupplier> suppliers;
  std::vector<IrregularProfessional> irregular;
};

// Checks the options: a known state, a valid competence, the counts
// within their bounds, a budget of at most kMaxStateBudgetRows rows and a
// municipality of the state.
Status check_state_options(const StateOptions& options);

// The model of checked options; the same options give the same model.
StateModel make_state_model(const StateOptions& options);

// The financing types of a procedure's budget rows: that of its financing
// code (TIPO_FINANC) when it is "1" to "3" (a budget has no other), and
// "3" too when one of its conditioned rules or its CNRAC mark may turn its
// lines into that type. Empty for a procedure of type "4" alone.
std::vector<std::string> budget_financings(const StateProcedure& p);

// The number of budget rows of one competence.
uint64_t budget_rows_per_competence(const StateModel& model);

}  // namespace kav::kavfix
