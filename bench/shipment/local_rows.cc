#include "local_rows.h"

#include <memory>
#include <string_view>
#include <vector>

#include "base/file_resolver.h"
#include "xbase/table.h"

namespace kav::bench {

namespace {

struct LocalSource {
  const char* table;  // the shipment table
  const char* file;   // the local table it comes from
  const char* flag;   // the budget's outcome flag
};
constexpr LocalSource kSources[] = {
    {"TB_PRD", "S_PRD.DBF", "PRD_FLQT"},
    {"TB_BPI", "S_BPI.DBF", "BPI_FLQT"},
};

// Shipment columns whose local field has another name.
struct Rename {
  const char* column;
  const char* field;
};
constexpr Rename kRenames[] = {
    {"BPI_EQUIP", "BPI_EQUIPE"},
    {"BPI_COD_LOGR", "BPI_CDLOGR"},
};

// The outcomes of a line the budget processed.
constexpr std::string_view kProcessed = "KLMNORST";

const LocalSource* find_source(std::string_view table) {
  for (const LocalSource& s : kSources)
    if (table == s.table) return &s;
  return nullptr;
}

std::string_view local_name(std::string_view column) {
  for (const Rename& r : kRenames)
    if (column == r.column) return r.field;
  return column;
}

// For each shipment column, its local field; -1 where there is none.
std::vector<int> field_map(const ShipmentTable& table, const xbase::Table& local) {
  std::vector<int> fields;
  for (const ShipmentColumn& column : table.columns)
    fields.push_back(local.field_index(local_name(column.name)));
  return fields;
}

bool processed(std::string_view flag) {
  return flag.size() == 1 && kProcessed.find(flag[0]) != std::string_view::npos;
}

Status walk(xbase::Table& local, const ShipmentTable& table, const LocalSource& source,
            const LocalRowFn& fn) {
  const std::vector<int> fields = field_map(table, local);
  const size_t flag = size_t(column_index(table, source.flag));
  ShipmentRow row(table.columns.size());
  uint64_t n = 0;
  KAV_RETURN_IF_ERROR(local.GoTop());
  while (!local.eof()) {
    ++n;
    for (size_t i = 0; i < row.size(); ++i) {
      if (fields[i] < 0) {
        row[i].clear();
      } else {
        row[i].assign(local.raw(fields[i]));
      }
    }
    if (n % 10 != 0 && !processed(row[flag]))
      row[flag].assign(1, kProcessed[n % kProcessed.size()]);
    KAV_RETURN_IF_ERROR(fn(n, row));
    KAV_RETURN_IF_ERROR(local.Skip());
  }
  return Status::Ok();
}

}  // namespace

const ShipmentTable* local_shipment_table(const std::string& name) {
  return find_source(name) != nullptr ? find_shipment_table(name) : nullptr;
}

Status each_local_row(const std::string& folder, const ShipmentTable& table, const LocalRowFn& fn) {
  const LocalSource* source = find_source(table.name);
  if (source == nullptr) return Status::Invalid(std::string("sem tabela local: ") + table.name);
  std::unique_ptr<xbase::Table> local;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(resolve_or_same(folder + "/" + source->file), &local));
  const Status st = walk(*local, table, *source, fn);
  const Status closed = local->Close();
  return st.ok() ? closed : st;
}

}  // namespace kav::bench
