// Synthetic APAC production of an installation: APACs (S_APA) with their
// procedure rows (S_PAP) of the three movements before the open one, as
// consisted and approved then, and of the open movement, as the import
// leaves them, made from the folder's basis, the counts, the faults asked
// and the seed: the same arguments give the same records in the same
// order.
//
// A clean APAC is one the rules accept: a number of the unit's granted
// range (S_CFA) with its check digit, of its own patient (valid CNS and
// CPF, of the sex and age its procedures allow), a principal the
// establishment may bill of a report type of the catalogue with the
// variable part of that type, secondaries it may bill, dates of its start
// month, the validity of three months, professionals of the
// establishment. An APAC whose principal may be continued is initial
// (type "1"), any other single ("3"). The faults (production_care_faults.h)
// take the places of the second APAC of pairs, in the shares asked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "production_care_faults.h"
#include "production_care_plan.h"

namespace kav::kavfix {

inline constexpr uint64_t kMaxApacs = 1000000;
// The history: at most a million APACs a movement.
inline constexpr uint64_t kMaxApacHistory = 3000000;

// The fields the records fill, in the order of their values.
extern const char* const kApaColumns;
extern const char* const kPapColumns;

// A header and its rows, as values of the columns; its fault.
struct CareRecord {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  CareFault fault = CareFault::kNone;
};

using CareTake = std::function<Status(const CareRecord&)>;

class ApacProduction {
 public:
  // Checks the counts and the faults asked against the plan (which must
  // outlive the production): Invalid, saying why.
  static Status Create(const CarePlan& plan, uint64_t open, uint64_t history,
                       const CareFaultShares& faults, std::unique_ptr<ApacProduction>* out);

  // The APACs of the history, the oldest movement first, then those of the
  // open movement.
  Status each(const CareTake& take) const;
  // The rows `each` gives.
  uint64_t row_count() const;
  uint64_t count() const { return open_ + history_; }

 private:
  ApacProduction(const CarePlan& plan, uint64_t open, uint64_t history,
                 const CareFaultShares& faults);

  const CarePlan& plan_;
  uint64_t open_, history_;
  std::vector<CareFault> faults_;  // by place in a block of a hundred pairs' second APACs
};

}  // namespace kav::kavfix
