#include "backup_archives.h"

#include <optional>
#include <set>

#include "admin/backup/backup_names.h"
#include "base/file_resolver.h"
#include "base/latin1.h"
#include "base/replacing_file.h"
#include "platform/zip_archive.h"
#include "store/recording_store_ui.h"
#include "store/store.h"

namespace kav::kavfix {

namespace {

// From this movement on the program leaves the legacy tables out of the
// backup list.
constexpr const char* kLegacyDropped = "201607";

}  // namespace

std::vector<BackupSource> backup_sources(const std::string& dir, const std::string& movement,
                                         std::vector<std::string>* missing) {
  RecordingStoreUi ui;
  StoreContext ctx;
  ctx.folder = dir;
  ctx.ui = &ui;
  ctx.CTEST_FUNCAO = [&] { return std::string(movement >= kLegacyDropped ? "VERKAV" : ""); };
  ctx.CCMP_KAV = [&] { return movement; };
  Store store(ctx);
  std::vector<std::string> list;
  store.USAR("NADA", &list);
  std::vector<BackupSource> out;
  std::set<std::string> seen;
  for (const std::string& name : list) {
    if (!seen.insert(latin1_upper(name)).second) continue;
    if (const std::optional<std::string> path = resolve_path(dir + "/" + name))
      out.push_back({name, *path});
    else if (missing != nullptr) missing->push_back(name);
  }
  return out;
}

Status write_backup_archives(const std::string& folder, const std::vector<BackupSource>& sources,
                             char letter) {
  for (const BackupSource& s : sources)
    KAV_RETURN_IF_ERROR(zip_pack(folder + "/" + backup_archive_name(s.listed, letter), {s.path},
                                 kBackupLevel, "", nullptr));
  return Status::Ok();
}

Status write_older_archives(const std::string& folder, const std::vector<BackupSource>& sources) {
  for (const BackupSource& s : sources)
    KAV_RETURN_IF_ERROR(
        copy_file(s.path,
                  resolve_or_same(folder + "/" + backup_archive_name(s.listed, kOlderLetter))));
  return Status::Ok();
}

}  // namespace kav::kavfix
