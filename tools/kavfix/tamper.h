// Tampering with an installation's registry, budget, value and production
// tables, the way the consistency run must catch before the production is
// valued: rows whose checksum no longer fits, repeated rows, budget rows it
// may not use, a maintainer no establishment names, rows of a movement long
// closed. Each kind of change takes a count of rows, chosen by a seed among
// the rows it fits (a row copied more than once when fewer fit); the same
// folder and options give the same tables.
//
// Every table touched is written anew, whole, with its indexes, beside the
// others and put in place with them as one set, as a registry import puts
// its tables: a run cut short at any moment leaves the old tables or the
// new ones, and the program's next start completes or discards what was
// half done. Rows keep their bytes but those changed; rows made or changed
// carry a valid checksum, unless a wrong checksum is the change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

inline constexpr uint64_t kTamperSeed = 350;
// Rows one kind of change may take.
inline constexpr uint64_t kMaxTamperedRows = 100000;
// The competence the stale rows are given: before the run's limit, 200801.
inline constexpr const char* kStaleCompetence = "200712";

enum class TamperEdit {
  kChecksum,  // the row's checksum changed in place
  kRepeat,    // a copy of the row added
  kCopy,      // a copy of the row added, with fields changed
};

struct TamperFacts;
class TamperRecord;

// A kind of change: its option, the table, which rows it may take and what
// it does to them.
struct TamperKind {
  const char* option;  // "--integridade-ups"
  const char* alias;   // catalog alias of the table
  TamperEdit edit;
  // Whether a row (not deleted) may be taken; null: any row.
  bool (*fits)(const TamperRecord& row, TamperFacts& facts);
  // For kCopy: changes the copy of the `k`-th row taken (from 0).
  Status (*change)(TamperRecord& copy, TamperFacts& facts, uint64_t k);
  // When the table has no row to take: a row made for it (then taken as
  // often as asked); null: the run is refused.
  Status (*made)(TamperRecord& blank, const TamperFacts& facts);
};

// Every kind, in the order of the command's help.
const std::vector<TamperKind>& tamper_kinds();
// The kind of `option`, or null.
const TamperKind* find_tamper_kind(const std::string& option);

struct TamperRequest {
  struct Count {
    const TamperKind* kind;
    uint64_t rows;
  };
  std::vector<Count> counts;  // at most one per kind
  uint64_t seed = kTamperSeed;
};

// What was done to one table.
struct TamperedTable {
  std::string file;      // "S_UPS.DBF"
  uint64_t rows = 0;     // rows written, the added ones included
  uint64_t changed = 0;  // rows changed in place
  uint64_t added = 0;    // rows added
};

// Called as each table is put aside, complete.
using TamperProgress = std::function<void(const TamperedTable& table)>;

// Applies `request` to the installation `dir`, holding its folder lock.
// Refused (Invalid) before anything is written when `dir` is no
// installation, a count is 0 or above kMaxTamperedRows, a table has no row
// a kind may copy, or fewer rows than a checksum count asks.
Status tamper(const std::string& dir, const TamperRequest& request, const TamperProgress& progress);

}  // namespace kav::kavfix
