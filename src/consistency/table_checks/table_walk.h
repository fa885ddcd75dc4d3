// What the table checks share: the walk over a table's rows in one of its
// catalog orders, the repeats of a key met along it, and the findings they
// add to the occurrence register.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "consistency/register/occurrence_register.h"
#include "consistency/table_checks/table_checks.h"
#include "store/reference_lookup.h"
#include "xbase/table.h"

namespace kav {

// Rows of movements or competences before this one are stale.
inline constexpr std::string_view kFirstKeptMovement = "200801";

// The groups of the findings about these tables: grave ones block the
// gross value, warnings tell of a row the run deleted.
inline constexpr std::string_view kGroupGrave = "GRV";
inline constexpr std::string_view kGroupWarning = "AVS";

// Gets each row of the walk with its key in the walk's order.
using RowVisit = std::function<Status(xbase::Table& t, std::string_view key)>;

// Gives `visit` every row of `index`'s table whose key in that index
// begins with `prefix` ("" every row) and, when `below` is given, sorts
// before it, in that order. With `checks`, each row is first reported to
// its progress. The table's order comes back at the end; rows the visit
// deletes do not disturb the walk.
Status walk_index(const ReferenceIndex& index, std::string_view prefix, const RowVisit& visit,
                  const TableChecks* checks = nullptr, std::string_view below = {});

// The rows kept along a walk, to tell a row that repeats one of them. The
// walk's order brings equal keys together; within a key, a distinguishing
// value (a team code) keeps rows apart.
class Repeats {
 public:
  // Whether a row kept since the key last changed had `key` and `distinct`.
  bool met(std::string_view key, std::string_view distinct = {}) const;
  // A row of `key` and `distinct` is kept.
  void keep(std::string_view key, std::string_view distinct = {});

 private:
  bool any_ = false;
  std::string key_;
  std::vector<std::string> distinct_;  // of the rows kept under key_
};

// A field of the current row as stored (blank-padded).
std::string_view raw_field(const xbase::Table& t, std::string_view name);
// The same, right-trimmed.
std::string text_field(const xbase::Table& t, std::string_view name);

// Whether UPS holds an establishment, the last answer remembered for the
// rows of one establishment that come together.
class EstablishmentMemo {
 public:
  bool known(std::string_view establishment);

 private:
  std::string asked_;
  bool asked_any_ = false;
  bool known_ = false;
};

// Whether CADMUN holds a municipality code (state and municipality, six
// digits).
bool municipality_known(std::string_view code);

// Adds `o` to the register and counts it under `group` and `code` with
// `totals_text`, which may differ from the row's own message.
Status add_finding(const TableChecks& checks, const Occurrence& o, std::string_view group,
                   std::string_view code, std::string_view totals_text);

// Removes the deleted rows of `alias` when it holds `kept` visible rows of
// more; the table and its indexes are replaced all together.
Status pack_if_needed(std::string_view alias, uint64_t kept);

}  // namespace kav
