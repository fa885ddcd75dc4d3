// The faults the lines of a synthetic BPA file may carry, as a table: each
// kind's name on the command line, the kinds of line (BPA-C, BPA-I) it
// applies to and what it does; each makes a clean line reach one rejection
// or listing of the import's line checks.
#pragma once

#include <array>
#include <string_view>

#include "base/status.h"
#include "share_list.h"

namespace kav::kavfix {

enum class BpaFileFault {
  kNone,
  kCompetenceText,  // competence not numeric
  kSheetText,       // sheet not numeric
  kSequenceText,    // sequence not numeric
  kWindow,          // competence six months before the open one
  kMonth13,         // competence of month 13 of the open year
  kRepeated,        // the key of the line before (BPA-I: and its professional)
  kQzf,             // origin code "QZF" (refused outside LORIAN)
  kEstablishment,   // an establishment the registry lacks
  kDeactivated,     // an establishment the registry has deactivated
  kProfessional,    // professional CNS blank or with a wrong check digit
  kCbo,             // an occupation code that does not exist
  kName,            // patient name blank
  kMunicipality,    // patient municipality that does not exist
  kSex,             // patient sex "X"
  kQuantity,        // quantity 0
};

inline constexpr size_t kBpaFileFaultKinds = 15;  // every BpaFileFault but kNone

struct BpaFileFaultKind {
  BpaFileFault fault;
  std::string_view name;  // as --faltas names it
  bool bpac, bpai;        // the lines it applies to
};

// The kinds in the order their lines take the places of a block of lines.
extern const std::array<BpaFileFaultKind, kBpaFileFaultKinds> kBpaFileFaultTable;

// The share of lines, in percent, of each kind.
using BpaFileFaultShares =
    FaultShareTable<BpaFileFaultKind, kBpaFileFaultKinds, kBpaFileFaultTable>;

// Faulty lines are at most half of the lines of each kind: each follows a
// clean one, which a repeated key copies.
inline constexpr int kMaxBpaFileFaultPercent = 50;

// Reads "competencia:2,nome:1" (kinds of the table, whole percents); an
// empty text asks for none. Unknown or repeated kinds, shares that are not
// whole numbers and totals above the maximum are refused.
Status parse_bpa_file_faults(std::string_view text, BpaFileFaultShares* out);

}  // namespace kav::kavfix
