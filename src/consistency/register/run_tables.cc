#include "consistency/register/run_tables.h"

#include <string>
#include <vector>

#include "base/file_system.h"
#include "store/store_global.h"

namespace kav {

namespace {

std::string dbf(const RunTable& t) { return std::string(t.name) + ".DBF"; }
std::string ntx(const RunTable& t) { return store().path(std::string(t.name) + ".NTX"); }

Status remove_if_there(const std::string& path) {
  const Status st = file_system().RemoveFile(path);
  return st.is_not_found() ? Status::Ok() : st;
}

Status attach(const RunTable& t, xbase::Table* table) {
  KAV_RETURN_IF_ERROR(table->AttachIndex(ntx(t)));
  return table->SetOrder(1);
}

}  // namespace

Status create_run_table(const RunTable& t, RunIndex index, xbase::Table** out) {
  std::vector<xbase::FieldDef> fields;
  KAV_RETURN_IF_ERROR(xbase::parse_field_list(t.fields, &fields));
  (void)store().workspace().Close(t.name);  // what an earlier run left is given up
  KAV_RETURN_IF_ERROR(remove_if_there(store().path(dbf(t))));
  KAV_RETURN_IF_ERROR(remove_if_there(ntx(t)));
  KAV_RETURN_IF_ERROR(xbase::Table::Create(store().path(dbf(t)), fields));
  KAV_RETURN_IF_ERROR(store().use_work_table(dbf(t), t.name));
  xbase::Table* table = store().table(t.name);
  if (index == RunIndex::kKept) {
    KAV_RETURN_IF_ERROR(table->CreateIndex(ntx(t), t.key, t.unique));
    KAV_RETURN_IF_ERROR(attach(t, table));
  } else {
    KAV_RETURN_IF_ERROR(table->BeginBulkAppend({{ntx(t), t.key, t.unique}}));
  }
  *out = table;
  return Status::Ok();
}

Status end_run_table_load(const RunTable& t, xbase::Table* table) {
  KAV_RETURN_IF_ERROR(table->EndBulkAppend());
  return attach(t, table);
}

Status open_run_table(const RunTable& t, xbase::Table** out) {
  xbase::Table* table = store().table(t.name);
  if (table != nullptr && table->index_count() > 0) {
    KAV_RETURN_IF_ERROR(table->SetOrder(1));
  } else {
    if (!store().exists(dbf(t))) return Status::NotFound("tabela nao criada: " + dbf(t));
    KAV_RETURN_IF_ERROR(store().use_work_table(dbf(t), t.name));
    table = store().table(t.name);
    if (!store().exists(std::string(t.name) + ".NTX"))
      KAV_RETURN_IF_ERROR(table->CreateIndex(ntx(t), t.key, t.unique));
    KAV_RETURN_IF_ERROR(attach(t, table));
  }
  *out = table;
  return Status::Ok();
}

}  // namespace kav
