// The tables of a shipment database as data: for each of the 23 tables in
// creation order, its columns (name, SQL type, NOT NULL) and its indexes.
// The statements that create them are made from this table alone.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

struct ShipmentColumn {
  const char* name;
  const char* type;  // as the database's SQL writes it: "VARCHAR(07)", "Integer"
  bool not_null = false;
};
inline constexpr bool kNotNull = true;

struct ShipmentIndex {
  const char* name;     // "PRD001"
  const char* columns;  // "PRD_CMP, PRD_GESTOR, PRD_CONDIC"
};

struct ShipmentTable {
  const char* name;  // "TB_PRD"
  std::span<const ShipmentColumn> columns;
  std::span<const ShipmentIndex> indexes;
};

// What a column holds, read from its type.
enum class ColumnKind { kText, kInteger, kMoney };
ColumnKind column_kind(const ShipmentColumn& column);
// The characters a text column holds; 0 for a number.
size_t column_width(const ShipmentColumn& column);

// Each column's kind and width, worked out once for a table of the schema.
struct ColumnForm {
  ColumnKind kind;
  size_t width;
};
std::span<const ColumnForm> column_forms(const ShipmentTable& table);

// The 23 tables in creation order.
std::span<const ShipmentTable> shipment_tables();
// The table of that name (ignoring case); nullptr when none.
const ShipmentTable* find_shipment_table(std::string_view name);
// The position of the column of that name (ignoring case); -1 when none.
int column_index(const ShipmentTable& table, std::string_view column);

// CREATE TABLE and CREATE INDEX statements of a table.
std::string create_table_statement(const ShipmentTable& table);
std::string create_index_statement(const ShipmentTable& table, const ShipmentIndex& index);
// The statement of a builder named "CREATE_TB_" + table ("CREATE_TB_PRD") or
// "CREATE_" + index ("CREATE_PRD001"); empty when there is no such builder.
std::string shipment_statement(std::string_view builder);
// Every statement of the database in creation order: each table followed by
// its indexes.
std::vector<std::string> schema_statements();

}  // namespace kav
