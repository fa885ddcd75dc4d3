// The rows of a shipment production table made from the local table they
// come from (TB_PRD from S_PRD, TB_BPI from S_BPI): each shipment column
// takes the local field of its name, or of the name the local table gives
// it, and is left empty when the local table has no such field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "closing/shipment/check_text.h"
#include "closing/shipment/shipment_schema.h"

namespace kav::bench {

// Called with each row, numbered from 1 in record order.
using LocalRowFn = std::function<Status(uint64_t number, ShipmentRow& row)>;

// The shipment table the benchmark fills from a local one: "TB_PRD" or
// "TB_BPI"; nullptr for another name.
const ShipmentTable* local_shipment_table(const std::string& name);

// Reads the local table of `table` in `folder` and hands every row to `fn`.
// The import leaves the budget's outcome flag ("0") on every line; nine
// rows in ten are given one of the outcomes of a line the budget processed
// (K to T), so that most rows get a check value.
Status each_local_row(const std::string& folder, const ShipmentTable& table, const LocalRowFn& fn);

}  // namespace kav::bench
