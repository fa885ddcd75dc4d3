// Synthetic RAAS production of an installation: records of home care
// ("AD") and psychosocial care ("PSI") (S_RAS) with their procedure rows
// (S_RAPA), of the three movements before the open one, as consisted then,
// and of the open movement, as the import leaves them; the same arguments
// give the same records in the same order.
//
// A clean record is one the rules accept: an establishment that may bill
// the program's procedures, a patient of its own with a valid CNS and CPF,
// the episode starting and ending in its competence, the telephone, the
// flags of psychosocial care, rows performed on distinct days of the
// competence by professionals of the establishment who may bill them (of
// a whole-period team for home care, when it has one). Pairs of records
// are of one program; the faults take the places of the second of pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/status.h"
#include "production_apac.h"

namespace kav::kavfix {

inline constexpr uint64_t kMaxRaas = 1000000;
inline constexpr uint64_t kMaxRaasHistory = 3000000;

extern const char* const kRasColumns;
extern const char* const kRapaColumns;

class RaasProduction {
 public:
  // Checks the counts and the faults asked against the plan (which must
  // outlive the production); `out` is null when no record is asked.
  static Status Create(const CarePlan& plan, uint64_t open, uint64_t history,
                       const CareFaultShares& faults, std::unique_ptr<RaasProduction>* out);

  // The records of the history, the oldest movement first, then the open
  // movement's.
  Status each(const CareTake& take) const;
  uint64_t row_count() const;
  uint64_t count() const { return open_ + history_; }

 private:
  RaasProduction(const CarePlan& plan, uint64_t open, uint64_t history,
                 const CareFaultShares& faults);

  const CarePlan& plan_;
  uint64_t open_, history_;
  std::vector<CareFault> faults_;
};

}  // namespace kav::kavfix
