// The faults the records of a synthetic RAAS file may carry, as a table:
// each kind's name on the command line and what it does; each makes a
// clean record reach one drop of the import's verification or the
// cancellation of the whole file.
#pragma once

#include <array>
#include <string_view>

#include "base/status.h"
#include "share_list.h"

namespace kav::kavfix {

enum class RaasFileFault {
  kNone,
  kCheck,     // a byte of a check field changed: the record's, or its first line's in turn
  kCount,     // the record declares one procedure line more than the file holds
  kRepeated,  // the record written twice: a repeated key
  kUnit,      // the record of another state: the import refuses the file
};

inline constexpr size_t kRaasFileFaultKinds = 4;  // every RaasFileFault but kNone

// A kind of fault. The share lists count every record as one kind of line
// (`bpac`, `bpai` both true).
struct RaasFileFaultKind {
  RaasFileFault fault;
  std::string_view name;  // as --faltas names it
  bool bpac = true, bpai = true;
};

// The kinds in the order their records take the places of a block.
extern const std::array<RaasFileFaultKind, kRaasFileFaultKinds> kRaasFileFaultTable;

using RaasFileFaultShares =
    FaultShareTable<RaasFileFaultKind, kRaasFileFaultKinds, kRaasFileFaultTable>;

// Faulty records are at most half of them: each follows a clean one.
inline constexpr int kMaxRaasFileFaultPercent = 50;

// Reads "verificador:2,uf:1" (kinds of the table, whole percents); shares
// summing above kMaxRaasFileFaultPercent are refused.
Status parse_raas_file_faults(std::string_view text, RaasFileFaultShares* out);

}  // namespace kav::kavfix
