#include "registry/new_registry_table.h"

#include <unistd.h>

#include "registry/derivation_progress.h"
#include "xbase/index_sort.h"
#include "xbase/key_expr.h"
#include "store/store_global.h"

namespace kav {

namespace {

// Memory for the keys of one index being written (a competence's
// professionals fit in it); more are sorted in runs on disk.
constexpr size_t kIndexBudget = size_t(128) << 20;

bool has_memo(const xbase::Table& t) {
  for (const xbase::Field& f : t.fields()) {
    if (f.def.type == 'M') return true;
  }
  return false;
}

}  // namespace

Status NewTable::CreatePlain(const RegistryReplacement& r, std::string_view file,
                             const std::vector<xbase::FieldDef>& fields,
                             std::unique_ptr<NewTable>* out) {
  std::unique_ptr<NewTable> t(new NewTable);
  t->folder_ = r.folder();
  t->base_ = std::string(file);
  const std::string path = t->folder_ + "/" + t->base_ + ".DBF";
  KAV_RETURN_IF_ERROR(xbase::Table::Create(path, fields));
  KAV_RETURN_IF_ERROR(xbase::Table::Open(path, &t->table_));
  *out = std::move(t);
  return Status::Ok();
}

NewTable::~NewTable() = default;

Status NewTable::Create(const RegistryReplacement& r, std::string_view alias,
                        std::unique_ptr<NewTable>* out) {
  const std::string name(alias);
  const CatalogEntry* entry = find_catalog_entry(name);
  if (entry == nullptr || !USAR(name)) {
    return Status::NotFound("tabela " + name + " nao pode ser aberta");
  }
  xbase::Table* current = store().table(name);
  std::vector<xbase::FieldDef> fields;
  for (const xbase::Field& f : current->fields()) fields.push_back(f.def);
  KAV_RETURN_IF_ERROR(CreatePlain(r, entry->file, fields, out));
  (*out)->entry_ = entry;
  (*out)->current_ = current;
  return Status::Ok();
}

Status NewTable::Keep(const std::string& label, const char* field, const std::string& value) {
  xbase::Table& from = *current_;
  const int f = field ? from.field_index(field) : -1;
  if (field && f < 0) return Status::Corrupt(std::string("campo ") + field + " ausente em " + from.path());
  std::unique_ptr<StepProgress> progress;
  if (!label.empty()) progress = std::make_unique<StepProgress>(label, from.record_count());
  const int order = from.order();
  KAV_RETURN_IF_ERROR(from.SetOrder(0));
  KAV_RETURN_IF_ERROR(from.GoTop());
  while (!from.eof()) {
    if (f < 0 || from.raw(f) != value) KAV_RETURN_IF_ERROR(table_->AppendRecords(from.raw_record()));
    if (progress) progress->At(from.recno());
    KAV_RETURN_IF_ERROR(from.Skip());
  }
  return from.SetOrder(order);
}

// One index of the catalog over the rows written, from a pass over them;
// its keys are sorted in memory up to a budget large enough for a
// competence's professionals, beyond which they are sorted in runs.
Status NewTable::WriteIndex(const CatalogIndex& ix, bool shown) {
  const std::string ntx = folder_ + "/" + std::string(ix.tag) + ".NTX";
  xbase::KeyExpr key;
  KAV_RETURN_IF_ERROR(xbase::KeyExpr::Parse(ix.key, table_->fields(), &key));
  xbase::IndexSorter sorter(key.length(), false, ntx, kIndexBudget);
  std::unique_ptr<StepProgress> progress;
  if (shown) {
    progress = std::make_unique<StepProgress>("Indexando " + std::string(ix.tag) + " : ",
                                              table_->record_count());
  }
  std::string k(size_t(key.length()), ' ');
  KAV_RETURN_IF_ERROR(table_->SetOrder(0));
  KAV_RETURN_IF_ERROR(table_->GoTop());
  while (!table_->eof()) {
    key.Eval(table_->raw_record().data(), k.data());
    KAV_RETURN_IF_ERROR(sorter.Add(k, table_->recno()));
    if (progress) progress->At(table_->recno());
    KAV_RETURN_IF_ERROR(table_->Skip());
  }
  return sorter.Write(ntx, key.text(), key.numeric() ? key.decimals() : 0);
}

Status NewTable::WriteIndexes(bool shown, bool attach) {
  if (entry_ == nullptr || indexed_) return Status::Ok();
  indexed_ = true;
  for (const CatalogIndex& ix : entry_->indexes) {
    KAV_RETURN_IF_ERROR(WriteIndex(ix, shown));
    if (attach) KAV_RETURN_IF_ERROR(table_->AttachIndex(folder_ + "/" + std::string(ix.tag) + ".NTX"));
  }
  return table_->SetOrder(attach && !entry_->indexes.empty() ? 1 : 0);
}

Status NewTable::Index() { return WriteIndexes(false, true); }

Status NewTable::Finish() {
  KAV_RETURN_IF_ERROR(WriteIndexes(true, false));
  const bool memo = has_memo(*table_);
  KAV_RETURN_IF_ERROR(table_->Close());
  // The memos stay in the memo file in use: the kept rows point into it
  // and the rows written here have none.
  if (memo) ::unlink((folder_ + "/" + base_ + ".DBT").c_str());
  return Status::Ok();
}

}  // namespace kav
