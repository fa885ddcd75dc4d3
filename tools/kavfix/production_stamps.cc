#include "production_stamps.h"

#include <algorithm>

#include "base/file_resolver.h"
#include "store/array_file.h"
#include "store/catalog.h"
#include "store/file_stamp.h"
#include "store/store.h"

namespace kav::kavfix {

namespace {

// Whether `list` is an integrity file of the current form: the modification
// stamps of each catalog entry's files, the mark, and their full stamps.
bool current_form(const ArrayList& list) {
  const std::vector<CatalogEntry>& cat = catalog();
  const size_t n = cat.size();
  if (list.size() != n + 2 || list[n] != ArrayItem::Text(kCatalogMark) || list[n + 1].type != 'A' ||
      list[n + 1].items.size() != n)
    return false;
  for (size_t i = 0; i < n; ++i) {
    const size_t files = cat[i].indexes.size() + 1;
    if (list[i].type != 'A' || list[i].items.size() != files || list[n + 1].items[i].type != 'A' ||
        list[n + 1].items[i].items.size() != files)
      return false;
  }
  return true;
}

}  // namespace

Status stamp_new_tables(const std::string& folder, const std::string& new_folder,
                        const std::vector<std::string_view>& aliases) {
  const std::optional<std::string> file = resolve_path(folder + "/" + kIntegrityFile);
  if (!file) return Status::Ok();
  ArrayList list;
  if (!RESTARRAY(*file, &list).ok() || !current_form(list)) return Status::Ok();
  const std::vector<CatalogEntry>& cat = catalog();
  for (size_t i = 0; i < cat.size(); ++i) {
    if (std::find(aliases.begin(), aliases.end(), cat[i].alias) == aliases.end()) continue;
    std::vector<std::string> files = {new_folder + "/" + cat[i].table_file()};
    for (const CatalogIndex& ix : cat[i].indexes)
      files.push_back(new_folder + "/" + std::string(ix.tag) + ".NTX");
    for (size_t k = 0; k < files.size(); ++k) {
      if (!resolve_path(files[k]))
        return Status::NotFound("arquivo novo nao encontrado: " + files[k]);
      list[i].items[k] = ArrayItem::Text(FDIR_DBI(files[k]));
      list[cat.size() + 1].items[i].items[k] = ArrayItem::Text(full_stamp(files[k]));
    }
  }
  return SAVEARRAY(list, new_folder + "/" + kIntegrityFile);
}

}  // namespace kav::kavfix
