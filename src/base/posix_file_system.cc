// The operating system's file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "base/file_system.h"
#include "base/system_error.h"

namespace kav {

namespace {

// The failure `e` of a system call on `path`: the operator's text, and the
// system's own in the failure log.
Status system_failure(Status::Code code, const std::string& what, int e) {
  if (code == Status::Code::kIoError) log_failure(what, e);  // not a mere answer
  return Status::SystemError(code, what + ": " + system_error_text(e), e);
}

// The failure of a system call on `path`, by the errno it left.
Status fs_error(const char* what, const std::string& path) {
  const int e = errno;
  const std::string text = std::string(what) + " " + path;
  const Status::Code code = e == ENOENT        ? Status::Code::kNotFound
                            : e == EWOULDBLOCK ? Status::Code::kInUse
                                               : Status::Code::kIoError;
  return system_failure(code, text, e);
}

FileInfo::Kind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileInfo::Kind::kRegular;
  if (S_ISDIR(mode)) return FileInfo::Kind::kFolder;
  if (S_ISLNK(mode)) return FileInfo::Kind::kLink;
  return FileInfo::Kind::kOther;
}

void fill_info(const struct stat& st, FileInfo* info) {
  info->kind = kind_of(st.st_mode);
  info->size = static_cast<uint64_t>(st.st_size);
  info->mtime_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

class PosixFile : public OpenFile {
 public:
  PosixFile(std::string path, int fd) : OpenFile(std::move(path)), fd_(fd) {}
  ~PosixFile() override { ::close(fd_); }

  Status ReadAt(uint64_t offset, size_t n, char* dst, size_t* got) override {
    size_t done = 0;
    while (done < n) {
      const ssize_t r = ::pread(fd_, dst + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return fs_error("erro de leitura em", path());
      }
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    *got = done;
    return Status::Ok();
  }

  Status WriteAt(uint64_t offset, const char* src, size_t n) override {
    size_t done = 0;
    while (done < n) {
      const ssize_t w = ::pwrite(fd_, src + done, n - done, static_cast<off_t>(offset + done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return fs_error("erro de gravacao em", path());
      }
      done += static_cast<size_t>(w);
    }
    return Status::Ok();
  }

  Status Truncate(uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return fs_error("erro ao truncar", path());
    return Status::Ok();
  }

  Status Size(uint64_t* size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return fs_error("erro ao ler", path());
    *size = static_cast<uint64_t>(st.st_size);
    return Status::Ok();
  }

  Status Sync() override {
    if (::fdatasync(fd_) != 0) return fs_error("erro ao gravar no disco", path());
    return Status::Ok();
  }

  void StartWriteback(uint64_t offset, uint64_t n) override {
    ::sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(n),
                      SYNC_FILE_RANGE_WRITE);
  }

 private:
  int fd_;
};

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return O_RDONLY;
    case OpenMode::kReadWrite:
      return O_RDWR;
    case OpenMode::kCreate:
      return O_RDWR | O_CREAT | O_NOFOLLOW;  // emptied once it is held
    case OpenMode::kCreateNew:
      return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
  }
  return O_RDONLY;
}

class PosixFileSystem : public FileSystem {
 public:
  Status Open(const std::string& path, OpenMode mode, bool lock,
              std::unique_ptr<OpenFile>* out) override {
    // Without waiting: a pipe or a device under the name must not hold the
    // program up before it is refused.
    const int fd = ::open(path.c_str(), open_flags(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
      const bool creating = mode == OpenMode::kCreate || mode == OpenMode::kCreateNew;
      const int e = errno;
      if (e == ENOENT && !creating)
        return Status::SystemError(Status::Code::kNotFound, "arquivo nao encontrado: " + path, e);
      if (e == EEXIST)
        return Status::SystemError(Status::Code::kInvalid, "arquivo ja existe: " + path, e);
      // A missing folder of a file being made is an error of the making.
      if (creating)
        return system_failure(Status::Code::kIoError, "erro ao criar " + path, e);
      return fs_error("erro ao abrir", path);
    }
    auto file = std::make_unique<PosixFile>(path, fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) return fs_error("erro ao ler", path);
    if (!S_ISREG(st.st_mode)) return Status::Invalid("nao e um arquivo comum: " + path);
    if (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK)
        return Status::SystemError(Status::Code::kInUse,
                                   "arquivo em uso por outro programa: " + path, EWOULDBLOCK);
      return fs_error("erro ao bloquear", path);
    }
    if (mode == OpenMode::kCreate) KAV_RETURN_IF_ERROR(file->Truncate(0));
    *out = std::move(file);
    return Status::Ok();
  }

  Status Stat(const std::string& path, FileInfo* info) override {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return fs_error("erro ao consultar", path);
    info->name = path;
    fill_info(st, info);
    return Status::Ok();
  }

  Status List(const std::string& folder, std::vector<FileInfo>* entries) override {
    entries->clear();
    return Walk(folder, [&](int dfd, const char* name) {
      struct stat st;
      if (::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // gone meanwhile
      FileInfo info;
      info.name = name;
      fill_info(st, &info);
      entries->push_back(std::move(info));
    });
  }

  Status ListNames(const std::string& folder, std::vector<std::string>* names) override {
    names->clear();
    return Walk(folder, [&](int, const char* name) { names->emplace_back(name); });
  }

  Status MakeFolder(const std::string& path) override {
    if (::mkdir(path.c_str(), 0777) == 0) return Status::Ok();
    if (errno == EEXIST && is_folder(path)) return Status::Ok();
    return fs_error("erro ao criar a pasta", path);
  }

  Status RemoveFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return fs_error("erro ao remover", path);
    return Status::Ok();
  }

  Status RemoveFolder(const std::string& path) override {
    if (::rmdir(path.c_str()) != 0) return fs_error("erro ao remover a pasta", path);
    return Status::Ok();
  }

  Status Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return fs_error("erro ao renomear para", to);
    return Status::Ok();
  }

  Status MakeExecutable(const std::string& path) override {
    if (::chmod(path.c_str(), 0755) != 0) return fs_error("erro ao tornar executavel", path);
    return Status::Ok();
  }

  Status SyncFolder(const std::string& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fs_error("erro ao abrir a pasta", folder);
    const int rc = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    errno = e;
    if (rc != 0) return fs_error("erro ao gravar no disco a pasta", folder);
    return Status::Ok();
  }

  Status FreeSpace(const std::string& folder, uint64_t* bytes) override {
    struct statvfs sv;
    if (::statvfs(folder.c_str(), &sv) != 0)
      return fs_error("erro ao consultar o disco de", folder);
    *bytes = uint64_t(sv.f_bavail) * uint64_t(sv.f_frsize);
    return Status::Ok();
  }

  Status AbsolutePath(const std::string& path, std::string* out) override {
    if (!path.empty() && path[0] == '/') {
      *out = path;
      return Status::Ok();
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return fs_error("erro ao consultar", ".");
    *out = std::string(cwd);
    if (!path.empty() && path != ".") *out += (out->back() == '/' ? "" : "/") + path;
    return Status::Ok();
  }

 private:
  template <typename Fn>
  Status Walk(const std::string& folder, Fn fn) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) return fs_error("erro ao ler a pasta", folder);
    const int dfd = ::dirfd(d);
    errno = 0;
    while (dirent* e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) fn(dfd, e->d_name);
      errno = 0;
    }
    const Status st = errno != 0 ? fs_error("erro ao ler a pasta", folder) : Status::Ok();
    ::closedir(d);
    return st;
  }
};

}  // namespace

FileSystem& posix_file_system() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace kav
