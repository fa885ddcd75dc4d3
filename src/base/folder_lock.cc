#include "base/folder_lock.h"

namespace kav {

Status FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>* out) {
  std::unique_ptr<OpenFile> file;
  const Status st =
      file_system().Open(folder + "/" + kFolderLockFile, OpenMode::kCreate, true, &file);
  if (st.is_in_use()) {
    std::string full;
    if (!file_system().AbsolutePath(folder, &full).ok()) full = folder;
    return Status::InUse("O KAV32 JA ESTA EM USO NA PASTA " + normal_path(full) +
                         " - UM SO PROGRAMA POR PASTA");
  }
  KAV_RETURN_IF_ERROR(st);
  out->reset(new FolderLock(std::move(file)));
  return Status::Ok();
}

}  // namespace kav
