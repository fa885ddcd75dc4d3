// The one way between the program and the file system: files opened for
// positioned reading and writing, folders listed, made and removed, names
// renamed and removed, what was written put on the disk, the free space.
// Everything reaches the file system through file_system(), so that a test
// can put in its place one that injects failures (fault_file_system.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav {

// What the file system tells of one name. A symbolic link is told as a link,
// never as what it points to.
struct FileInfo {
  enum class Kind { kRegular, kFolder, kLink, kOther };
  std::string name;  // the entry's name in its folder (List), or the path asked (Stat)
  Kind kind = Kind::kOther;
  uint64_t size = 0;
  int64_t mtime_ns = 0;  // last modification, nanoseconds since 1970-01-01 UTC

  bool regular() const { return kind == Kind::kRegular; }
  bool folder() const { return kind == Kind::kFolder; }
  bool link() const { return kind == Kind::kLink; }
  // The modification time in whole seconds.
  int64_t mtime() const { return mtime_ns / 1000000000; }
};

// A file opened through the file system. Errors name the file.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  const std::string& path() const { return path_; }

  // Reads up to `n` bytes at `offset`; fewer only at the end of the file.
  virtual Status ReadAt(uint64_t offset, size_t n, char* dst, size_t* got) = 0;
  // Writes all `n` bytes at `offset`.
  virtual Status WriteAt(uint64_t offset, const char* src, size_t n) = 0;
  virtual Status Truncate(uint64_t size) = 0;
  virtual Status Size(uint64_t* size) = 0;
  // Puts what was written (data and size) on the disk.
  virtual Status Sync() = 0;
  // Starts putting [offset, offset + n) on the disk without waiting, so that
  // a later Sync() has little left to do. Only a hint.
  virtual void StartWriteback(uint64_t offset, uint64_t n) = 0;

  // Reads exactly `n` bytes; a file that ends before is Corrupt.
  Status ReadExactly(uint64_t offset, size_t n, char* dst);

 protected:
  explicit OpenFile(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

enum class OpenMode {
  kRead,       // an existing file, for reading
  kReadWrite,  // an existing file, for reading and writing
  kCreate,     // made when missing and emptied when not, never through a link; read and write
  kCreateNew,  // made anew: anything under the name already, a link included, is refused
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens `path`, which must be a regular file (a folder, a pipe or a
  // device is refused by name, never waited for). With `lock` the file is
  // held exclusively for as long as it stays open: a file that another
  // program holds is an InUse error (and a kCreate then leaves it as it
  // was). A missing file is NotFound.
  virtual Status Open(const std::string& path, OpenMode mode, bool lock,
                      std::unique_ptr<OpenFile>* out) = 0;
  // What is under `path`; NotFound when nothing is.
  virtual Status Stat(const std::string& path, FileInfo* info) = 0;
  // The entries of `folder` ("." and ".." left out), in no set order.
  virtual Status List(const std::string& folder, std::vector<FileInfo>* entries) = 0;
  // Only the names of the entries: no look at each one.
  virtual Status ListNames(const std::string& folder, std::vector<std::string>* names) = 0;
  // Makes a folder; one that exists already is fine.
  virtual Status MakeFolder(const std::string& path) = 0;
  // Removes a file (or a link); NotFound when there is none.
  virtual Status RemoveFile(const std::string& path) = 0;
  // Removes an empty folder.
  virtual Status RemoveFolder(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one step; `to` may exist.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // Lets everyone read and run the file `path` (a launcher for the desktop).
  virtual Status MakeExecutable(const std::string& path) = 0;
  // Puts the names of `folder` (made, renamed, removed) on the disk.
  virtual Status SyncFolder(const std::string& folder) = 0;
  // The bytes free for this program in the file system of `folder`.
  virtual Status FreeSpace(const std::string& folder, uint64_t* bytes) = 0;
  // `path` from the root: relative paths are taken from the current folder.
  virtual Status AbsolutePath(const std::string& path, std::string* out) = 0;
};

// The file system in use: the operating system's, unless a ScopedFileSystem
// put another in its place.
FileSystem& file_system();
// The operating system's.
FileSystem& posix_file_system();

// Puts `fs` in place of the file system in use for as long as it lives.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem* fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

// The folder part of `path` ("." when it has none).
std::string folder_of(const std::string& path);
// The last part of `path`.
std::string base_name(const std::string& path);

// `path` with its extension (what follows the last dot of its last part,
// unless that dot begins it) replaced by `extension`, or given it.
std::string with_extension(const std::string& path, const std::string& extension);
// `path` with "." parts and doubled slashes left out and each ".." taking
// the part before it away, as text alone ("/a/./b/../c" is "/a/c").
std::string normal_path(const std::string& path);

// The regular files of `folder` (no folder, link or device), each with its
// size and time, in no set order; a folder that cannot be read has none.
std::vector<FileInfo> regular_files(const std::string& folder);

// Whether anything (a link included) is under `path`.
bool path_exists(const std::string& path);
// Whether `path` is a folder.
bool is_folder(const std::string& path);
// Removes `path` with everything under it; nothing there is fine.
Status remove_tree(const std::string& path);

}  // namespace kav
