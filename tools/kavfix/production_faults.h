// The faults synthetic BPA lines may carry, as a table: each kind's name on
// the command line, what it does to a line and the kinds of line (BPA-C,
// BPA-I) it applies to; and the share of lines of each kind asked.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/status.h"
#include "share_list.h"

namespace kav::kavfix {

// The kinds are numbered from 1, after kNone.
enum class Fault {
  kNone,
  kWindow,        // competence six months before the open one
  kSequence,      // the sheet and sequence of the line before (BPA-I: and its professional)
  kName,          // patient name blank
  kCard,          // patient CNS or CPF with a wrong check digit
  kProfessional,  // BPA-C: a CBO the establishment lacks; BPA-I: an unregistered CNS
  kTeam,          // a team member's line dated out of the team's period
  kMaximum,       // with the line before, one patient over the procedure's maximum
  kSex,           // a procedure of one sex for a patient of the other
};

inline constexpr size_t kFaultKinds = 8;  // every Fault but kNone

struct FaultKind {
  Fault fault;
  std::string_view name;  // as --faltas names it
  bool bpac, bpai;        // the lines it applies to
  // What an establishment needs to carry it, beyond clean lines.
  std::string_view needs;
};

// The kinds in the order their lines take the places of a block of lines.
extern const std::array<FaultKind, kFaultKinds> kFaultTable;

const FaultKind& fault_kind(Fault fault);

// The share of lines, in percent, of each kind.
using FaultShares = FaultShareTable<FaultKind, kFaultKinds, kFaultTable>;

// Faults are at most half of the lines of each kind of line: each faulty
// line follows a clean one, which some kinds pair it with.
inline constexpr int kMaxFaultPercent = 50;

// Reads "janela:3,sequencia:2" (kinds of the table, whole percents); an
// empty text asks for none. Unknown or repeated kinds, shares that are not
// whole numbers and totals above kMaxFaultPercent are refused.
Status parse_fault_shares(std::string_view text, FaultShares* out);

}  // namespace kav::kavfix
