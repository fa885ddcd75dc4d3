// A registry table written anew into the folder of the registry
// replacement, with the structure of the table in use: the rows it keeps
// from the table in use, the rows the derivation adds, and the indexes of
// the catalog.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "registry/derivation/registry_replacement.h"
#include "store/catalog.h"
#include "xbase/table.h"

namespace kav {

class NewTable {
 public:
  // The catalog table `alias`: the table in use opened through USAR and
  // its new file created empty.
  static Status Create(const RegistryReplacement& r, std::string_view alias,
                       std::unique_ptr<NewTable>* out);
  // A table outside the catalog, with `fields` and no index.
  static Status CreatePlain(const RegistryReplacement& r, std::string_view file,
                            const std::vector<xbase::FieldDef>& fields,
                            std::unique_ptr<NewTable>* out);
  ~NewTable();
  NewTable(const NewTable&) = delete;
  NewTable& operator=(const NewTable&) = delete;

  xbase::Table& table() { return *table_; }

  // Copies the rows of the table in use (deleted rows never) whose field
  // `field` is not `value`, every row without a field, showing `label` and
  // the share done (nothing when blank).
  Status Keep(const std::string& label, const char* field = nullptr, const std::string& value = "");
  // Writes and attaches the catalog's indexes now, so that the rows written
  // next can be sought and are kept in them.
  Status Index();
  // Writes the indexes (announced) unless written already and closes the
  // table.
  Status Finish();

 private:
  NewTable() = default;
  // Writes the `n` (1 or 2) indexes `ix` from one pass over the rows.
  Status WriteIndexPair(const CatalogIndex* const* ix, size_t n, bool shown);
  // Writes every index of the catalog (and attaches them), once.
  Status WriteIndexes(bool shown, bool attach);

  const CatalogEntry* entry_ = nullptr;  // null for a plain table
  xbase::Table* current_ = nullptr;      // the table in use
  std::string folder_;
  std::string base_;                     // file base name
  std::unique_ptr<xbase::Table> table_;
  bool indexed_ = false;
};

}  // namespace kav
