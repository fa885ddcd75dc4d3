// Look-ups of the field validators in the reference and registry tables.
// A table is opened through USAR the first time it is needed and then
// stays open; every look-up is a seek on one of its catalog indexes. The
// index is made current only for the search (the caller's order comes
// back afterwards) and the record stays where the search left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xbase/table.h"

namespace kav {

// The catalog table `alias`, opened through USAR (the caller's selected
// table kept) when it is not open; null when it cannot be opened.
xbase::Table* open_reference(std::string_view alias);

// A search key of fixed-width parts, built without allocating.
class SearchKey {
 public:
  static constexpr size_t kMax = 256;
  // Appends `part` as it is.
  SearchKey& add(std::string_view part);
  // Appends `part` cut or blank-padded to `width` characters.
  SearchKey& add(std::string_view part, size_t width);
  std::string_view view() const { return {buf_, n_}; }

 private:
  char buf_[kMax];
  size_t n_ = 0;
};

// One index of a catalog table, named by its alias and key expression as
// the catalog lists them; its position among the table's orders is found
// on first use.
class ReferenceIndex {
 public:
  constexpr ReferenceIndex(std::string_view alias, std::string_view key) : alias_(alias), key_(key) {}
  std::string_view alias() const { return alias_; }
  // The table (see open_reference).
  xbase::Table* table() const;
  int order() const;

 private:
  std::string_view alias_;
  std::string_view key_;
  mutable int order_ = 0;
};

// The table of an index with that index current for the scope's lifetime;
// the order the table had comes back at the end. Storage failures end the
// program through the store's UI and read as "not found".
class IndexScope {
 public:
  explicit IndexScope(const ReferenceIndex& index);
  ~IndexScope();
  IndexScope(const IndexScope&) = delete;
  IndexScope& operator=(const IndexScope&) = delete;

  // Null when the table cannot be opened; every search then fails.
  xbase::Table* table() const { return table_; }
  // Seeks `key` (a shorter key matches as a prefix; soft: not found stands
  // on the next key). True when found.
  bool seek(std::string_view key, bool soft = false);
  // Seeks `key` blank-padded to the whole key width, so that only that
  // exact key matches (a short item never matches a longer one).
  bool seek_exact(std::string_view key);
  // Moves `n` records in the index order.
  void skip(int n = 1);
  // Goes back to a record (any order).
  void go_to(uint32_t recno);
  // The current record is a record (not the phantom) whose key begins
  // with `prefix`.
  bool at_key(std::string_view prefix) const;
  // The key of the current record in this index.
  SearchKey current_key() const;
  // A field of the current record ("" at the end or when absent).
  std::string_view field(std::string_view name) const;

 private:
  bool check(const Status& st);

  xbase::Table* table_ = nullptr;
  int previous_order_ = 0;
};

// Whether `index` holds exactly `key` (padded as in seek_exact).
bool reference_has(const ReferenceIndex& index, std::string_view key);

// Whether the domain table has `item` in group `group` ("61", "54", ...):
// the item padded to the whole item width, so "000" is not "0001".
bool CDN_has(std::string_view group, std::string_view item);

// A field of the current record of `alias` (the control records S_SS and
// S_CTR stand on theirs), opened when needed; "" when it cannot be read.
std::string_view current_field(std::string_view alias, std::string_view name);

// The first six characters of a date or competence: its year and month.
inline std::string_view month_of(std::string_view date) { return date.substr(0, 6); }
// A part of a fixed-width text, as SUBSTR takes it (1-based start; empty
// or shorter past the end).
std::string_view text_part(std::string_view text, size_t start, size_t length);

}  // namespace kav
