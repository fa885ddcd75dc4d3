// The kinds of fault that synthetic APAC and RAAS production may carry, as
// --faltas names them beside the BPA ones, and the shares asked of each.
#pragma once

#include <array>
#include <string_view>

#include "base/status.h"
#include "production_faults.h"

namespace kav::kavfix {

enum class CareFault {
  kNone,
  kChain,         // APAC: type "2" continuing the type "1" of the movement before
  kClosed,        // APAC: continuing one closed in the movement before ("12")
  kDeath,         // APAC: a patient whose APAC of the movement before closed by death ("29")
  kVariable,      // APAC: a variable part of its report type that fails ("70", "3A")
  kQuota,         // APAC: an LMC or trastuzumab principal over its quota
  kSimultaneous,  // APAC and RAAS "AD": the patient of the one before, periods overlapping ("67")
  kEpisode,       // RAAS: an episode presented in the movement before, without end
  kCpfOnly,       // APAC and RAAS: a patient known by the CPF alone
};

inline constexpr size_t kCareFaultKinds = 8;  // every CareFault but kNone

struct CareFaultKind {
  CareFault fault;
  std::string_view name;   // as --faltas names it
  bool apac, raas;         // the records it applies to
  std::string_view needs;  // what the basis or the options must offer; "" nothing
};

extern const std::array<CareFaultKind, kCareFaultKinds> kCareFaultTable;

// The share of records, in percent, of each kind, by the table's order.
struct CareFaultShares {
  std::array<int, kCareFaultKinds> percent{};
  int of(CareFault fault) const;
};

// Reads a --faltas value of BPA and APAC/RAAS kinds together: each kind
// goes to its table; unknown or repeated kinds are refused, and the shares
// of each kind of line or record may sum to kMaxFaultPercent at most.
Status parse_production_faults(std::string_view text, FaultShares* bpa, CareFaultShares* care);

}  // namespace kav::kavfix
