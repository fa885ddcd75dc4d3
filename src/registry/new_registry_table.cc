#include "registry/new_registry_table.h"

#include <unistd.h>

#include "registry/derivation_fields.h"
#include "registry/derivation_progress.h"
#include "store/store_global.h"

namespace kav {

namespace {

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

NewTable::~NewTable() = default;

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
    if (f < 0 || from.raw(f) != value) {
      KAV_RETURN_IF_ERROR(table_->Append());
      KAV_RETURN_IF_ERROR(put_record(*table_, from.raw_record()));
    }
    if (progress) progress->At(from.recno());
    KAV_RETURN_IF_ERROR(from.Skip());
  }
  return from.SetOrder(order);
}

Status NewTable::BuildIndexes(bool shown) {
  if (entry_ == nullptr || indexed_) return Status::Ok();
  indexed_ = true;
  for (const CatalogIndex& ix : entry_->indexes) {
    const std::string ntx = folder_ + "/" + std::string(ix.tag) + ".NTX";
    std::unique_ptr<StepProgress> progress;
    if (shown) {
      progress = std::make_unique<StepProgress>("Indexando " + std::string(ix.tag) + " : ",
                                                table_->record_count());
    }
    KAV_RETURN_IF_ERROR(table_->CreateIndex(ntx, ix.key, false, [&](uint64_t done, uint64_t) {
      if (progress) progress->At(done);
    }));
    KAV_RETURN_IF_ERROR(table_->AttachIndex(ntx));
  }
  return table_->SetOrder(entry_->indexes.empty() ? 0 : 1);
}

Status NewTable::Index() { return BuildIndexes(false); }

Status NewTable::Finish() {
  KAV_RETURN_IF_ERROR(BuildIndexes(true));
  const bool memo = has_memo(*table_);
  KAV_RETURN_IF_ERROR(table_->Close());
  // The memos stay in the memo file in use: the kept rows point into it
  // and the rows written here have none.
  if (memo) ::unlink((folder_ + "/" + base_ + ".DBT").c_str());
  return Status::Ok();
}

}  // namespace kav
