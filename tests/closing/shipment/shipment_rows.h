// Rows of shipment tables for tests, given by column name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "closing/shipment/check_text.h"
#include "closing/shipment/shipment_schema.h"
#include "closing/shipment/table_writer.h"

namespace kav {

using ColumnValues = std::initializer_list<std::pair<const char*, std::string>>;

// A row of `table` with the given columns and every other one empty, as
// its columns would store it.
inline ShipmentRow shipment_row(const ShipmentTable& table, ColumnValues values) {
  ShipmentRow row(table.columns.size());
  for (const auto& [name, value] : values) {
    const int i = column_index(table, name);
    EXPECT_GE(i, 0) << name;
    if (i >= 0) row[size_t(i)] = value;
  }
  return stored_values(table, std::move(row));
}

inline const ShipmentTable& shipment_table(const char* name) {
  const ShipmentTable* table = find_shipment_table(name);
  EXPECT_NE(table, nullptr) << name;
  return *table;
}

// The production line of the examples: two presented and approved of one
// procedure in 202603.
inline ShipmentRow production_line(const std::string& approved, const std::string& flag) {
  return shipment_row(shipment_table("TB_PRD"), {{"PRD_GESTOR", "355030"},
                                                 {"PRD_CONDIC", "PG"},
                                                 {"PRD_UID", "2077485"},
                                                 {"PRD_CMP", "202603"},
                                                 {"PRD_FLH", "001"},
                                                 {"PRD_SEQ", "01"},
                                                 {"PRD_PA", "0202010473"},
                                                 {"PRD_CBO", "225125"},
                                                 {"PRD_IDADE", "34"},
                                                 {"PRD_QT_P", "2"},
                                                 {"PRD_QT_A", "2"},
                                                 {"PRD_VL_P", approved},
                                                 {"PRD_VL_A", approved},
                                                 {"PRD_MVM", "202603"},
                                                 {"PRD_RUB", "060000"},
                                                 {"PRD_TPFIN", "2"},
                                                 {"PRD_RC", "0000"},
                                                 {"PRD_FLQT", flag}});
}

}  // namespace kav
