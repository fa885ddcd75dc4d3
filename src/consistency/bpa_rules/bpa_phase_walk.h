// What the BPA phases share: the walk over a table's lines of the chosen
// establishment, and the look-ups between the BPA instruments.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>
#include <string>
#include <string_view>

#include "base/status.h"
#include "store/reference_lookup.h"
#include "consistency/bpa_rules/bpa_phases.h"
#include "xbase/table.h"

namespace kav {

// Walks the lines of `order`'s table (establishment field `uid_field`,
// movement field `mvm_field`) of the phase's establishment in that order,
// which keeps an establishment's and a professional's lines together: a
// line of a movement before 200801 is deleted, every other one is given to
// `judge`. The table's order and record come back at the end.
Status walk_bpa_lines(const BpaPhase& phase, const ReferenceIndex& order,
                      std::string_view uid_field, std::string_view mvm_field,
                      const std::function<Status(xbase::Table&)>& judge);

// The keys (a set of fields) of every line of a table, known from one pass
// over it, as bits of their 64-bit digests: a key the set does not hold is
// in no line, so no search is needed for it; a key it holds may be in one
// (a bit may be shared), and the search decides.
class KeyDigests {
 public:
  // Reads the keys of every line of `alias`.
  static Status Read(std::string_view alias, std::initializer_list<std::string_view> fields,
                     KeyDigests* out);
  // Whether a line other than the current record of `t` (a record of the
  // table read) may hold its key.
  bool may_repeat(const xbase::Table& t) const;
  // Whether some line may hold the key of these values, one per field.
  bool may_hold(std::initializer_list<std::string_view> values) const;

 private:
  // 0, 1, or 2 for "more than one": how many keys have the digest's bit.
  int count(uint64_t digest) const;

  std::vector<int> fields_;
  std::vector<size_t> widths_;
  uint64_t mask_ = 0;               // of the bit number
  std::vector<uint64_t> once_, twice_;  // bits of keys seen once, and again
};

// Some line under `key` (a prefix) in `index`, without moving its table.
bool has_line(const ReferenceIndex& index, std::string_view key);

// A field of the current record, right-trimmed.
std::string field_text(const xbase::Table& t, std::string_view name);

// The first character of a rule's one-character answer.
inline char flag_of(std::string_view answer) { return answer.empty() ? '0' : answer[0]; }

}  // namespace kav
