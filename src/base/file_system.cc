#include "base/file_system.h"

#include <atomic>

namespace kav {

namespace {
std::atomic<FileSystem*> current{nullptr};
}  // namespace

FileSystem& file_system() {
  FileSystem* fs = current.load(std::memory_order_acquire);
  return fs != nullptr ? *fs : posix_file_system();
}

ScopedFileSystem::ScopedFileSystem(FileSystem* fs) : previous_(current.exchange(fs)) {}
ScopedFileSystem::~ScopedFileSystem() { current.store(previous_); }

Status OpenFile::ReadExactly(uint64_t offset, size_t n, char* dst) {
  size_t got = 0;
  KAV_RETURN_IF_ERROR(ReadAt(offset, n, dst, &got));
  if (got != n) return Status::Corrupt("arquivo danificado (truncado): " + path());
  return Status::Ok();
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string with_extension(const std::string& path, const std::string& extension) {
  const size_t name = path.rfind('/') + 1;  // 0 without a folder
  const size_t dot = path.rfind('.');
  const size_t stem = dot == std::string::npos || dot <= name ? path.size() : dot;
  return path.substr(0, stem) + "." + extension;
}

std::string normal_path(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part != ".." || path.empty() || path[0] != '/') {
      parts.push_back(part);
    }
  }
  std::string out = !path.empty() && path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out.empty() ? "." : out;
}

std::vector<FileInfo> regular_files(const std::string& folder) {
  std::vector<FileInfo> entries;
  if (!file_system().List(folder, &entries).ok()) return {};
  std::erase_if(entries, [](const FileInfo& e) { return !e.regular(); });
  return entries;
}

bool path_exists(const std::string& path) {
  FileInfo info;
  return file_system().Stat(path, &info).ok();
}

bool is_folder(const std::string& path) {
  FileInfo info;
  return file_system().Stat(path, &info).ok() && info.folder();
}

Status remove_tree(const std::string& path) {
  FileSystem& fs = file_system();
  FileInfo info;
  Status st = fs.Stat(path, &info);
  if (st.is_not_found()) return Status::Ok();
  KAV_RETURN_IF_ERROR(st);
  if (!info.folder()) {
    st = fs.RemoveFile(path);
    return st.is_not_found() ? Status::Ok() : st;
  }
  std::vector<std::string> names;
  KAV_RETURN_IF_ERROR(fs.ListNames(path, &names));
  for (const std::string& name : names) KAV_RETURN_IF_ERROR(remove_tree(path + "/" + name));
  return fs.RemoveFolder(path);
}

}  // namespace kav
