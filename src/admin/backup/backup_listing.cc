#include "admin/backup/backup_listing.h"

#include <algorithm>

#include "base/file_system.h"
#include "base/latin1.h"

namespace kav {

namespace {

// The extension of `name` in upper case: what follows its last dot.
std::string extension_of(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : latin1_upper(std::string_view(name).substr(dot + 1));
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> archives_of(const std::string& folder, char kind) {
  std::vector<std::string> names;
  for (const FileInfo& f : regular_files(folder)) {
    const std::string ext = extension_of(f.name);
    if (ext.size() == 3 && ext[0] == kind && ext[1] == 'B') names.push_back(f.name);
  }
  return sorted(std::move(names));
}

std::vector<std::string> competence_folders(const std::string& backup) {
  std::vector<FileInfo> entries;
  std::vector<std::string> names;
  if (!file_system().List(backup, &entries).ok()) return names;
  for (const FileInfo& e : entries) {
    if (e.folder() && e.name.size() >= 4 && e.name.compare(0, 2, "20") == 0 &&
        e.name.substr(2, 2) > "07") {
      names.push_back(e.name);
    }
  }
  return sorted(std::move(names));
}

void remove_index_files(const std::string& folder) {
  for (const FileInfo& f : regular_files(folder)) {
    if (extension_of(f.name) == "NTX") (void)file_system().RemoveFile(folder + "/" + f.name);
  }
}

}  // namespace kav
