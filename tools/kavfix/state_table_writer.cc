#include "state_table_writer.h"

#include "base/latin1.h"
#include "identifiers.h"
#include "store/catalog.h"
#include "store/layouts.h"

namespace kav::kavfix {

namespace {

// The names of "A, B, C", trimmed.
std::vector<std::string> column_names(std::string_view columns) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= columns.size()) {
    const size_t comma = std::min(columns.find(',', start), columns.size());
    std::string_view name = columns.substr(start, comma - start);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    out.emplace_back(name);
    start = comma + 1;
  }
  return out;
}

}  // namespace

std::string cents_text(int64_t cents) {
  const std::string sign = cents < 0 ? "-" : "";
  const uint64_t magnitude = cents < 0 ? uint64_t(-cents) : uint64_t(cents);
  return sign + std::to_string(magnitude / 100) + "." + digits(magnitude % 100, 2);
}

Status StateTableWriter::Create(const std::string& folder, std::string_view alias,
                                std::string_view columns, std::unique_ptr<StateTableWriter>* out) {
  const CatalogEntry* entry = find_catalog_entry(alias);
  if (entry == nullptr) return Status::Invalid("tabela fora do catalogo: " + std::string(alias));
  std::unique_ptr<StateTableWriter> w(new StateTableWriter());
  w->file_ = entry->table_file();
  std::vector<xbase::FieldDef> defs;
  KAV_RETURN_IF_ERROR(layout_fields(entry->file, &defs));
  const std::string path = folder + "/" + w->file_;
  KAV_RETURN_IF_ERROR(xbase::Table::Create(path, defs));
  KAV_RETURN_IF_ERROR(xbase::Table::Open(path, &w->table_));
  for (const std::string& name : column_names(columns)) {
    const int f = w->table_->field_index(name);
    if (f < 0) return Status::Invalid(w->file_ + ": campo desconhecido " + name);
    w->fields_.push_back(f);
  }
  if (const ChecksumFields* sum = checksum_fields_of(entry->alias)) {
    KAV_RETURN_IF_ERROR(RecordChecksum::Bind(*w->table_, *sum, &w->checksum_));
    w->stamped_ = true;
  }
  std::vector<xbase::Table::NewIndex> indexes;
  for (const CatalogIndex& ix : entry->indexes)
    indexes.push_back({folder + "/" + std::string(ix.tag) + ".NTX", std::string(ix.key)});
  KAV_RETURN_IF_ERROR(w->table_->BeginBulkAppend(indexes));
  *out = std::move(w);
  return Status::Ok();
}

Status StateTableWriter::Add(const std::vector<std::string>& values) {
  if (values.size() != fields_.size())
    return Status::Invalid(file_ + ": linha com " + std::to_string(values.size()) +
                           " valores para " + std::to_string(fields_.size()) + " campos");
  KAV_RETURN_IF_ERROR(table_->Append());
  for (size_t i = 0; i < fields_.size(); ++i) {
    const xbase::FieldDef& def = table_->fields()[size_t(fields_[i])].def;
    if (def.type == 'C' && values[i].size() > size_t(def.width))
      return Status::Invalid(file_ + ": valor maior que o campo " + def.name + ": " + values[i]);
    KAV_RETURN_IF_ERROR(table_->put(fields_[i], values[i]));
  }
  ++rows_;
  if (!stamped_) return Status::Ok();
  return checksum_.stamp(*table_, digits((rows_ * 37 + 11) % 100, 2));
}

Status StateTableWriter::Finish() {
  KAV_RETURN_IF_ERROR(table_->EndBulkAppend());
  return table_->Close();
}

}  // namespace kav::kavfix
