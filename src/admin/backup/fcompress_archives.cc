#include "admin/backup/fcompress_archives.h"

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "platform/zip_archive.h"

namespace kav {

namespace {

// The size of the file at `path`, or -1 (with `why`) when it is not there.
int64_t size_of(const std::string& path, Status* why) {
  FileInfo info;
  const Status st = file_system().Stat(resolve_or_same(path), &info);
  if (st.ok() && info.regular()) return int64_t(info.size);
  if (why != nullptr) *why = st.ok() ? Status::NotFound(path + " nao e um arquivo") : st;
  return -1;
}

int64_t fail(const Status& st, Status* why) {
  if (why != nullptr) *why = st;
  return -1;
}

}  // namespace

int64_t FCOMPRESS(const std::string& source, const std::string& archive, Status* why) {
  if (size_of(source, why) < 0) return -1;
  const Status st = zip_pack(archive, {source}, 5, "", nullptr);
  if (!st.ok()) return fail(st, why);
  return size_of(archive, why);
}

int64_t FDCOMPRESS(const std::string& archive, const std::string& target, Status* why) {
  if (size_of(archive, why) < 0) return -1;
  const std::string name = base_name(target);
  const Status st = zip_extract(archive, name, "", folder_of(target), name);
  if (!st.ok()) return fail(st, why);
  return size_of(target, why);
}

}  // namespace kav
