// The checksums of the registry rows, tested from competence 201304: a row
// whose checksum disagrees with its fields was changed outside the
// program, a grave finding of its establishment (or maintainer) that asks
// for the registry to be derived again.
#pragma once

#include <string_view>

#include "base/status.h"
#include "consistency/table_checks/table_checks.h"
#include "store/record_checksum.h"
#include "xbase/table.h"

namespace kav {

class RegistryChecksum {
 public:
  // The checksum of `alias`'s rows (a registry table), tested when the
  // open competence is 201304 or later.
  static Status Bind(const TableChecks& checks, std::string_view alias, RegistryChecksum* out);

  // The current row of an establishment's table; `competence` is the
  // row's.
  Status CheckEstablishmentRow(const xbase::Table& t, std::string_view establishment,
                               std::string_view competence) const;
  // The current row of MNT, whose key is `key`.
  Status CheckMaintainerRow(const xbase::Table& t, std::string_view key) const;

 private:
  bool agrees(const xbase::Table& t) const { return !active_ || sum_.matches(t); }

  const TableChecks* checks_ = nullptr;
  RecordChecksum sum_;
  bool active_ = false;
};

}  // namespace kav
