// Synthetic BPA production of an installation: BPA-C and BPA-I lines of
// its establishments in the open competence, BPA-I lines approved in the
// three movements before it and the keys of the BPA lines approved then,
// all made from the folder's basis (production_basis.h), the counts, the
// faults asked and a seed: the same arguments give the same lines, in the
// same order, whoever writes them (the production tables or a BPA file).
//
// A clean line is one the rules accept: a procedure of the establishment's
// budget that its kind of line may bill, a professional registered for the
// establishment with an occupation the procedure allows, the patient's
// age, sex, CID and valid CNS and CPF fitting the procedure, the dates in
// the competence and in the period of the professional's team, a key
// (sheet and sequence) of its own. The lines come in
// pairs of one establishment; the second line of a pair may carry a fault,
// in the places of each block of a hundred lines that the shares give.
// Each budgeted procedure billed on both kinds of line is billed on one of
// them only for a given establishment, so that no procedure is found on
// both kinds of line of one establishment and competence.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/status.h"
#include "production_basis.h"
#include "production_care_faults.h"
#include "production_faults.h"

namespace kav::kavfix {

inline constexpr uint64_t kProductionSeed = 2026;
// Lines asked of each kind, and of the history (about 2 GB of table each).
inline constexpr uint64_t kMaxBpacLines = 5000000;
inline constexpr uint64_t kMaxBpaiLines = 4000000;
inline constexpr uint64_t kMaxHistoryLines = 4000000;
// The key of a line: sheets of 20 lines, at most 999 sheets of an
// establishment in one kind of line and movement.
inline constexpr uint32_t kSheetLines = 20;
inline constexpr uint32_t kMaxSheets = 999;

struct ProductionOptions {
  uint64_t bpac = 200000, bpai = 1000000, history = 3000000;
  FaultShares faults;
  // APACs and RAAS of the open movement and of the three before it; none
  // asked leaves their tables as they are.
  uint64_t apac = 0, raas = 0, apac_history = 0, raas_history = 0;
  CareFaultShares care_faults;
  uint64_t seed = kProductionSeed;
};

struct BpaCLine {
  std::string establishment, competence, movement, sheet, sequence;
  std::string procedure;  // 10 characters
  std::string cbo;
  int age = 0;
  int quantity = 1;
  std::string origin;     // the system that keyed it ("BPA")
  std::string financing;  // TIPO_FINANC of the procedure
  std::string batch;      // import batch, 4 digits
  Fault fault = Fault::kNone;
};

struct BpaILine {
  std::string establishment, competence, movement, sheet, sequence;
  std::string professional, cbo, ine;
  std::string team;       // sequence and area
  std::string procedure;  // 10 characters
  std::string date;       // of the attendance, AAAAMMDD
  std::string patient_cns, patient_cpf, name, birth_date, sex, municipality, cid;
  std::string race, ethnic_group, nationality;
  std::string care;  // character of care
  std::string authorization, service, service_class, supplier;
  std::string cep, street_type, street, complement, number, district, ddd, phone, email;
  std::string homeless, without_cpf;  // "S"/"N"
  int age = 0;
  int quantity = 1;
  std::string origin, financing, batch;
  Fault fault = Fault::kNone;
};

// A key of S_PRDHST: an approved line's competence, establishment,
// procedure and instrument ("BPC" or "BPI").
struct HistoryKey {
  std::string competence, establishment, procedure, instrument;
};

class ProductionCatalogue;

class ProductionGenerator {
 public:
  // Checks the options against the basis: counts within their bounds and
  // the sheets of the establishments, establishments that can bill each
  // kind of line asked and carry each fault asked. Invalid, saying why.
  // The basis must outlive the generator.
  static Status Create(const ProductionBasis& basis, const ProductionOptions& options,
                       std::unique_ptr<ProductionGenerator>* out);
  ~ProductionGenerator();

  // The lines of the open movement, in order; a failing `take` stops.
  Status bpac(const std::function<Status(const BpaCLine&)>& take) const;
  Status bpai(const std::function<Status(const BpaILine&)>& take) const;
  // The BPA-I history: clean lines of the three movements before the open
  // one (the oldest first), each of its own competence, in equal parts.
  Status history(const std::function<Status(const BpaILine&)>& take) const;
  // The keys of the procedures billed in those movements: each of an
  // establishment's procedures in each movement, on its kind of line; none
  // without a history.
  Status history_keys(const std::function<Status(const HistoryKey&)>& take) const;
  uint64_t history_key_count() const;

  const ProductionOptions& options() const { return options_; }
  // The three movements before the open one, the oldest first.
  const std::vector<std::string>& earlier() const;

 private:
  ProductionGenerator(const ProductionBasis& basis, const ProductionOptions& options);

  ProductionOptions options_;
  std::unique_ptr<ProductionCatalogue> catalogue_;
};

}  // namespace kav::kavfix
