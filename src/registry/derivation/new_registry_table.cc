#include "registry/derivation/new_registry_table.h"

#include <memory>

#include "base/file_system.h"
#include "registry/derivation/derivation_progress.h"
#include "store/store_global.h"

namespace kav {

namespace {

// Memory for one index being written, its keys and their sorting (a
// competence's professionals fit in it); more keys are sorted in runs on
// disk. Each of two indexes written at once has less.
constexpr size_t kIndexMemory = size_t(128) << 20;
constexpr size_t kPairIndexMemory = size_t(96) << 20;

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

// Indexes of the catalog over the rows written, from one pass over them;
// the keys of each are sorted in memory up to a budget, beyond which they
// are sorted in runs. The second of two is sorted and written on a thread
// of its own while the first is.
Status NewTable::WriteIndexPair(const CatalogIndex* const* ix, size_t n, bool shown) {
  const size_t memory = n > 1 ? kPairIndexMemory : kIndexMemory;
  std::vector<xbase::Table::NewIndex> list;
  std::string label = "Indexando ";
  for (size_t i = 0; i < n; ++i) {
    list.push_back({folder_ + "/" + std::string(ix[i]->tag) + ".NTX", std::string(ix[i]->key), false,
                    memory, true});
    label += (i ? " e " : "") + std::string(ix[i]->tag);
  }
  std::unique_ptr<StepProgress> progress;
  if (shown) progress = std::make_unique<StepProgress>(label + " : ", table_->record_count());
  return table_->CreateIndexes(
      list, progress ? xbase::Progress([&](uint64_t done, uint64_t) { progress->At(done); }) : nullptr);
}

Status NewTable::WriteIndexes(bool shown, bool attach) {
  if (entry_ == nullptr || indexed_) return Status::Ok();
  indexed_ = true;
  const std::vector<CatalogIndex>& list = entry_->indexes;
  for (size_t i = 0; i < list.size(); i += 2) {
    const CatalogIndex* pair[2] = {&list[i], i + 1 < list.size() ? &list[i + 1] : nullptr};
    KAV_RETURN_IF_ERROR(WriteIndexPair(pair, pair[1] ? 2 : 1, shown));
  }
  if (attach) {
    for (const CatalogIndex& ix : list)
      KAV_RETURN_IF_ERROR(table_->AttachIndex(folder_ + "/" + std::string(ix.tag) + ".NTX"));
  }
  return table_->SetOrder(attach && !list.empty() ? 1 : 0);
}

Status NewTable::Index() { return WriteIndexes(false, true); }

Status NewTable::Finish() {
  KAV_RETURN_IF_ERROR(WriteIndexes(true, false));
  const bool memo = has_memo(*table_);
  KAV_RETURN_IF_ERROR(table_->Close());
  // The memos stay in the memo file in use: the kept rows point into it
  // and the rows written here have none.
  if (memo) (void)file_system().RemoveFile(folder_ + "/" + base_ + ".DBT");
  return Status::Ok();
}

}  // namespace kav
