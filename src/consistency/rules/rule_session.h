// What the rules read of the reference and registry tables, gathered once
// per procedure and competence and once per establishment and competence.
//
// A RuleSession kept by a caller (one import, one consistency run) holds
// these facts across calls; without one, each outermost rule call gathers
// them afresh. A caller that writes to a table the facts come from (the
// budget, the registry) calls forget() before judging again. Each cache is
// bounded: past its limit it is emptied at the start of the next outermost
// call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "consistency/rules/patient_cpf_index.h"

namespace kav {

// One PAHA row: the group (blank: a group of one) and the habilitation.
struct RequiredHabilitation {
  std::string group;
  std::string habilitation;
};

// One UPSHA row of an establishment.
struct HeldHabilitation {
  std::string habilitation;
  std::string first;  // UPSHA_INI, YYYYMM
  std::string last;   // UPSHA_FIM, YYYYMM
};

// A procedure in a competence: its PA row and its rule rows.
struct ProcedureFacts {
  bool found = false;  // PA has the procedure in the competence
  // PA fields, as stored (right-trimmed).
  std::string sex, age_rule, document, financing, complexity, report_type, requires_cbo,
      quantity_rule, credit_type, cnrac, elective, requires_associated_cid;
  // PA_6MESES, PA_CNSPCN, PA_CPFPCN: accepted up to six months late, and the
  // patient's CNS or CPF demanded.
  std::string six_months, requires_cns, requires_cpf;
  // PA_SECOBRI: an APAC principal that requires the secondaries paired with
  // it under treatment "95".
  std::string requires_secondaries;
  // PA_PRINC and PA_APACONT: a principal procedure of an APAC, and one that
  // may go on in continuation APACs.
  std::string principal, continuation;
  int min_age = 0, max_age = 0, max_quantity = 0;  // PA_IDADEMN, PA_IDADEMX, PA_QTDMAX
  std::vector<std::string> services;               // PASRV: service + class (6)
  std::vector<RequiredHabilitation> habilitations; // PAHA in group order
  std::vector<std::string> rules;                  // PAREGR rule codes (4)
  std::vector<std::string> attributes;             // PADET attribute codes (3)
  std::vector<std::string> occupations;            // PACBO, sorted
  bool has_cids = false;                           // PACID lists CIDs
  std::vector<std::string> excludes_97;            // PAPA "97" secondaries (9)
  std::vector<std::string> excludes_98;            // PAPA "98" secondaries (9)
  std::vector<std::string> required_95;            // PAPA "95" secondaries (9)

  bool has_rule(std::string_view rule) const;
  bool has_attribute(std::string_view attribute) const;
  bool allows_occupation(std::string_view cbo) const;
};

// An establishment in a competence.
struct EstablishmentFacts {
  bool found = false;                 // UPS has the establishment
  std::string type, legal_nature;     // UPS_TP, UPS_NATJUR
  bool municipality_managed = false;  // its municipality (UPS_MN) is in CADMUN
  std::vector<std::string> services;  // SRV: service + class (6) in the competence
  std::vector<std::string> occupations;  // EMU in the competence, sorted
  std::vector<HeldHabilitation> habilitations;  // every UPSHA row

  bool has_service(std::string_view service, std::string_view service_class) const;
  bool has_occupation(std::string_view cbo) const;
  // A row of the habilitation with a period holding the competence.
  bool holds(std::string_view habilitation, std::string_view competence) const;
  // Rows of the habilitation: all of them, and those valid in the competence.
  int rows_of(std::string_view habilitation) const;
  int valid_rows_of(std::string_view habilitation, std::string_view competence) const;
};

// One CID row.
struct CidRow {
  std::string first, last;  // CMP_INI, CMP_FIM
  std::string sex_restriction;  // RESTRSEXO
  std::string radiation_fields;  // CAMPOS_RAD
};

class RuleSession {
 public:
  // Limits of the caches, in entries.
  static constexpr size_t kMaxProcedures = 50000;
  static constexpr size_t kMaxEstablishments = 20000;
  static constexpr size_t kMaxCids = 50000;

  RuleSession();
  ~RuleSession();
  RuleSession(const RuleSession&) = delete;
  RuleSession& operator=(const RuleSession&) = delete;

  // Drops every fact gathered so far.
  void forget();

  const ProcedureFacts& procedure(std::string_view competence, std::string_view procedure);
  const EstablishmentFacts& establishment(std::string_view cnes, std::string_view competence);
  // The rows of a CID code (empty: not in CID).
  const std::vector<CidRow>& cid(std::string_view code);
  // CDN has the occupation in group "50".
  bool occupation_exists(std::string_view cbo);
  // The BPA-I lines by patient CPF.
  PatientCpfIndex& cpf_lines() { return cpf_lines_; }

  // The session of the running rule call.
  static RuleSession& current();

 private:
  friend class RuleCall;
  void trim();

  RuleSession* previous_;
  std::unordered_map<std::string, ProcedureFacts> procedures_;
  std::unordered_map<std::string, EstablishmentFacts> establishments_;
  std::unordered_map<std::string, std::vector<CidRow>> cids_;
  std::unordered_map<std::string, bool> occupations_;
  PatientCpfIndex cpf_lines_;
};

// Marks the span of a public rule: the outermost one without a session
// kept by the caller works in one of its own.
class RuleCall {
 public:
  RuleCall();
  ~RuleCall();
  RuleCall(const RuleCall&) = delete;
  RuleCall& operator=(const RuleCall&) = delete;

 private:
  std::unique_ptr<RuleSession> own_;
};

}  // namespace kav
