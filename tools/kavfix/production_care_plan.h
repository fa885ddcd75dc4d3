// What synthetic APAC and RAAS production can be made of at each
// establishment of a basis: the APAC principals (of a report type, billable
// by it: budgeted, with the service and a professional of an occupation it
// allows, a valid CID when it lists CIDs, a credit it may assign, no
// attribute whose needs a synthetic APAC leaves unmet), those an APAC may
// be continued with, the secondaries, the procedures of home care ("AD",
// with a home-care team's professional) and of psychosocial care ("PSI"); the quota principals of
// the catalogue; the numbers, patients and dates every record takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "production_basis.h"
#include "production_care_faults.h"

namespace kav::kavfix {

struct CareEstablishment {
  uint32_t index = 0;  // in the basis
  std::vector<uint32_t> principals, continued, secondaries, home, psychosocial;
};

class CarePlan {
 public:
  // The basis must outlive the plan.
  CarePlan(const ProductionBasis& basis, uint64_t seed);

  const ProductionBasis& basis;
  const uint64_t seed;
  std::vector<std::string> movements;  // the three before the open one, then the open one
  // Establishments that can present APACs (a principal that may be
  // continued and one that may not, or either), and RAAS of each program.
  std::vector<CareEstablishment> apac, home, psychosocial;
  // Quota principals: an LMC one of the transformation phase and the
  // limited trastuzumab one, each when the catalogue has it.
  std::vector<uint32_t> quota;

  uint64_t draw(uint64_t stream, uint64_t item) const;
  // The professional of establishment `e` who may bill `p`, regular and
  // present the whole competence: one outside a team first, or, when
  // `team`, only one of a home-care team; -1 when none may.
  int professional(uint32_t e, const BasisProcedure& p, bool team) const;
  // The 13 characters of APAC number `serial` (7 digits) of the year of
  // `month`: the unit, the year, the kind "2", the serial, the check digit.
  std::string apac_number(const std::string& month, uint64_t serial) const;
  // Whether a granted range (S_CFA) holds the numbers of each year of the
  // movements, from the first serial to the last, for each start month.
  Status CheckGranted(uint64_t first_serial, uint64_t last_serial) const;
};

// The date of `month` (AAAAMM) on `day`, and `month` moved by `months`.
std::string day_of(const std::string& month, int day);
std::string month_after(const std::string& month, int months);

// What the APAC and RAAS record makers share: the counts of a production
// and where its faults fall.
class CareMaker {
 public:
  // Faults fall on the second record of each pair, in the places of each
  // block of this many pairs that the shares give.
  static constexpr size_t kBlockPairs = 50;

  CareMaker(const CarePlan& plan, uint64_t open, uint64_t history,
            const std::vector<CareFault>& faults)
      : plan_(plan), open_(open), history_(history), faults_(faults) {}

  // Records of movement `mv`: 0 to 2 the history, the oldest first; 3 the
  // open movement.
  uint64_t in_movement(size_t mv) const {
    return mv == 3 ? open_ : history_ / 3 + (mv < history_ % 3 ? 1 : 0);
  }

 protected:
  // The fault that the place of record `i` of the open movement takes.
  CareFault placed_fault(uint64_t i) const {
    return i % 2 == 0 ? CareFault::kNone : faults_[(i % (2 * kBlockPairs)) / 2];
  }

  const CarePlan& plan_;
  uint64_t open_, history_;
  const std::vector<CareFault>& faults_;
};

// Gives `visit` every record sketch of a maker (APAC or RAAS): those of the
// three earlier movements, the oldest first, then those of the open one.
template <typename Maker, typename Visit>
Status each_sketch(const Maker& m, uint64_t open, Visit visit) {
  for (size_t mv = 0; mv < 3; ++mv)
    for (uint64_t k = 0; k < m.in_movement(mv); ++k) KAV_RETURN_IF_ERROR(visit(m.History(mv, k)));
  for (uint64_t i = 0; i < open; ++i) KAV_RETURN_IF_ERROR(visit(m.Open(i)));
  return Status::Ok();
}

}  // namespace kav::kavfix
