#include "base/file_set_replacement.h"

#include <memory>
#include <optional>
#include <vector>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/replacing_file.h"

namespace kav {

namespace {

Status sync_file(const std::string& path) {
  std::unique_ptr<OpenFile> f;
  KAV_RETURN_IF_ERROR(file_system().Open(path, OpenMode::kRead, false, &f));
  return f->Sync();
}

// The names of the new files, the completion mark left out.
Status new_files(const std::string& folder, std::vector<std::string>* names) {
  KAV_RETURN_IF_ERROR(file_system().ListNames(folder, names));
  std::erase(*names, std::string(kFileSetComplete));
  return Status::Ok();
}

// The name the folder of the new files takes once they are all in place,
// until it is removed: an interrupted removal is not taken for new files
// that never went in place.
std::string moved_name(const std::string& folder) { return folder + ".FEITO"; }

// Moves every new file over the file of the target folder of the same name
// (in whatever case it is spelt there), then removes the folder.
Status move_new_files(const std::string& target, const std::string& folder) {
  FileSystem& fs = file_system();
  std::vector<std::string> names;
  KAV_RETURN_IF_ERROR(new_files(folder, &names));
  for (const std::string& name : names)
    KAV_RETURN_IF_ERROR(fs.Rename(folder + "/" + name, resolve_or_same(target + "/" + name)));
  KAV_RETURN_IF_ERROR(fs.SyncFolder(target));
  KAV_RETURN_IF_ERROR(fs.Rename(folder, moved_name(folder)));
  KAV_RETURN_IF_ERROR(fs.SyncFolder(target));
  return remove_tree(moved_name(folder));
}

}  // namespace

Status finish_file_set(const std::string& target_folder, const std::string& set_name,
                       LeftReplacement* what) {
  *what = LeftReplacement::kNone;
  if (const std::optional<std::string> moved =
          resolve_path(moved_name(target_folder + "/" + set_name))) {
    *what = LeftReplacement::kCompleted;
    KAV_RETURN_IF_ERROR(remove_tree(*moved));
  }
  const std::optional<std::string> folder = resolve_path(target_folder + "/" + set_name);
  if (!folder) return Status::Ok();
  if (resolve_path(*folder + "/" + kFileSetComplete)) {
    *what = LeftReplacement::kCompleted;
    return move_new_files(target_folder, *folder);
  }
  *what = LeftReplacement::kDiscarded;
  return remove_tree(*folder);
}

FileSetReplacement::FileSetReplacement(std::string target_folder, std::string set_name)
    : target_(std::move(target_folder)), folder_(target_ + "/" + set_name) {}

FileSetReplacement::~FileSetReplacement() {
  if (made_ && !marked_) (void)remove_tree(folder_);
}

Status FileSetReplacement::Begin() {
  // New files marked complete by a move that failed are put in place by
  // finish_file_set(), before any of the files is open; never here.
  if (const std::optional<std::string> left = resolve_path(folder_);
      left && resolve_path(*left + "/" + kFileSetComplete)) {
    return Status::InUse("arquivos novos completos aguardam: " + folder_);
  }
  LeftReplacement left;
  KAV_RETURN_IF_ERROR(finish_file_set(target_, base_name(folder_), &left));
  KAV_RETURN_IF_ERROR(file_system().MakeFolder(folder_));
  made_ = true;
  return Status::Ok();
}

Status FileSetReplacement::Commit() {
  std::vector<std::string> names;
  KAV_RETURN_IF_ERROR(new_files(folder_, &names));
  for (const std::string& name : names) KAV_RETURN_IF_ERROR(sync_file(folder_ + "/" + name));
  KAV_RETURN_IF_ERROR(file_system().SyncFolder(folder_));
  KAV_RETURN_IF_ERROR(replace_file_contents(folder_ + "/" + kFileSetComplete, ""));
  marked_ = true;
  return move_new_files(target_, folder_);
}

}  // namespace kav
