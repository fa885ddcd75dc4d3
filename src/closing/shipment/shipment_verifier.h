// Verification of a shipment as its receiver does it: every table is read
// in order, each row's check text is rebuilt from its stored columns and
// its check value tested with the validator library.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"
#include "platform/cadcheck_loader.h"
#include "platform/firebird.h"

namespace kav {

struct ShipmentVerdict {
  bool passed = true;
  // The first row that fails: its table, its place in the table (from 1)
  // and why.
  std::string table;
  uint64_t row = 0;
  std::string reason;
  // The rows of each table read, in creation order, up to the failure.
  std::vector<std::pair<std::string, uint64_t>> rows;
};

// Reads every table of `db` (in its open transaction). A row that fails is
// the verdict; a failure of the engine or the library is the Status.
Status verify_shipment(FirebirdConnection& db, const CadcheckLibrary& library,
                       ShipmentVerdict* verdict);

}  // namespace kav
