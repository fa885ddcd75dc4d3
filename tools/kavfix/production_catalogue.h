// What synthetic production can be made of at each establishment of a
// basis: the procedures it may bill on each kind of line with a clean line
// (the document allows it, its services and the rules of reproductive
// health agree, a professional of an allowed occupation signs it, a valid
// CID when the procedure lists CIDs), the professionals who may sign one,
// and which faults its lines can carry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "production_basis.h"
#include "production_faults.h"

namespace kav::kavfix {

enum LineKind { kBpac, kBpai };
inline constexpr const char* kLineKindNames[2] = {"BPA-C", "BPA-I"};

// The days of a competence lines are dated on.
inline constexpr int kLastDay = 28;
// The service and class of reproductive health.
inline constexpr const char* kReproductiveService = "114007";

// Draw `item` of stream `stream` from the seed: the same arguments, the
// same draw.
uint64_t production_draw(uint64_t seed, uint64_t stream, uint64_t item);

bool among(const std::vector<std::string>& list, const std::string& item);

// What an establishment can bill and which faults its lines can carry.
struct EstablishmentPlan {
  std::array<std::vector<uint32_t>, 2> procedures;  // by kind of line
  std::vector<uint32_t> sexed;                      // BPA-I procedures of one sex
  std::vector<uint32_t> limited;                    // BPA-I procedures with a maximum
  // A BPA-I procedure and a team member who may bill it, whose team's
  // period leaves days of the competence out.
  std::vector<std::pair<uint32_t, uint32_t>> team_lines;
  std::string foreign_cbo;  // an occupation none of its professionals has
  // The professionals who may sign a clean line (a day of the competence
  // in their team's period), all and by occupation.
  std::vector<uint32_t> staff;
  std::unordered_map<std::string, std::vector<uint32_t>> by_cbo;
};

class ProductionCatalogue {
 public:
  // The basis must outlive the catalogue.
  ProductionCatalogue(const ProductionBasis& basis, uint64_t seed);

  // The professional of establishment `e` the draw `r` picks among those
  // who may sign a clean line of `p`; -1 when none may.
  int professional(size_t e, const BasisProcedure& p, uint64_t r) const;

  const ProductionBasis& basis;
  const uint64_t seed;
  std::vector<std::string> earlier;  // the three movements before the open one
  std::string window;                // a competence outside the window of the open one
  std::vector<EstablishmentPlan> plans;
  // The establishments that can carry lines of each kind with each fault
  // (kNone: clean lines), by the fault's number.
  std::array<std::array<std::vector<uint32_t>, kFaultKinds + 1>, 2> eligible;

 private:
  bool billable(size_t e, const BasisProcedure& p, LineKind kind, uint32_t index) const;
  EstablishmentPlan plan_of(size_t e) const;
  bool can_carry(size_t e, LineKind kind, Fault f) const;
};

}  // namespace kav::kavfix
