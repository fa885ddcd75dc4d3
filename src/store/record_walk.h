// Walks over the records of an open table that leave the table as they found
// it: the caller's order and record come back afterwards, whatever the walk
// met, a storage failure included.
#pragma once

#include <cstdint>
#include <functional>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

// Keeps the order and record of a table and puts them back when it ends
// (or at Restore()).
class TablePosition {
 public:
  explicit TablePosition(xbase::Table& t) : t_(&t), order_(t.order()), recno_(t.recno()) {}
  ~TablePosition() { (void)Restore(); }
  TablePosition(const TablePosition&) = delete;
  TablePosition& operator=(const TablePosition&) = delete;

  // Puts the order and the record back; the first call only does anything.
  Status Restore();

 private:
  xbase::Table* t_;
  int order_;
  uint32_t recno_;
};

// What a visit tells the walk.
enum class Walk { kNext, kStop };

// Visits every record not marked deleted, in record order, until `visit`
// answers kStop or fails; then the caller's order and record come back.
// *whole (when given) tells whether the walk went to the end.
Status walk_records(xbase::Table& t, const std::function<Status(Walk*)>& visit,
                    bool* whole = nullptr);

}  // namespace kav
