#include "store/work_tables.h"

#include <string>
#include <vector>

#include "base/file_system.h"
#include "store/store_global.h"

namespace kav {

namespace {

std::string dbf(const WorkTable& t) { return std::string(t.file) + ".DBF"; }

void remove_files(const WorkTable& t) { (void)file_system().RemoveFile(store().path(dbf(t))); }

}  // namespace

Status create_work_table(const WorkTable& t, xbase::Table** out) {
  std::vector<xbase::FieldDef> fields;
  KAV_RETURN_IF_ERROR(xbase::parse_field_list(t.fields, &fields));
  (void)store().workspace().Close(t.alias);
  remove_files(t);
  KAV_RETURN_IF_ERROR(xbase::Table::Create(store().path(dbf(t)), fields));
  KAV_RETURN_IF_ERROR(store().use_work_table(dbf(t), t.alias));
  *out = store().table(t.alias);
  return Status::Ok();
}

void drop_work_table(const WorkTable& t) {
  (void)store().workspace().Close(t.alias);
  remove_files(t);
}

}  // namespace kav
