// The faults the APACs of a synthetic APAC file may carry, as a table: each
// kind's name on the command line, the layouts it exists in and what it
// does; each makes a clean APAC reach one finding of the import's loading
// or the cancellation of the whole file.
#pragma once

#include <array>
#include <string_view>

#include "base/status.h"
#include "share_list.h"

namespace kav::kavfix {

enum class ApacFileFault {
  kNone,
  kRepeatedApac,       // a second body of the same competence and number (000001)
  kRepeatedMain,       // a second line of the main procedure (000002)
  kRepeatedSecondary,  // a second line of a secondary procedure (000003)
  kContinuation,       // the last record's continuation digit not 1-9 (former layout)
  kQuantity,           // a quantity of seven digits, beyond what a line may hold
  kUnit,               // the APAC of another state: the import refuses the file
};

inline constexpr size_t kApacFileFaultKinds = 6;  // every ApacFileFault but kNone

// A kind of fault and the layouts it exists in. The share lists count
// every APAC as one kind of line (`bpac`, `bpai` both true).
struct ApacFileFaultKind {
  ApacFileFault fault;
  std::string_view name;  // as --faltas names it
  bool current, former;
  bool bpac = true, bpai = true;
};

// The kinds in the order their APACs take the places of a block of APACs.
extern const std::array<ApacFileFaultKind, kApacFileFaultKinds> kApacFileFaultTable;

using ApacFileFaultShares =
    FaultShareTable<ApacFileFaultKind, kApacFileFaultKinds, kApacFileFaultTable>;

// Faulty APACs are at most half of them: each follows a clean one.
inline constexpr int kMaxApacFileFaultPercent = 50;

// Reads "repetida:2,quantidade:1" (kinds of the table, whole percents);
// shares summing above kMaxApacFileFaultPercent are refused.
Status parse_apac_file_faults(std::string_view text, ApacFileFaultShares* out);

}  // namespace kav::kavfix
