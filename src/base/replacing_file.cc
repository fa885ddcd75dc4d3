#include "base/replacing_file.h"

#include <unistd.h>

#include <vector>

namespace kav {

namespace {
constexpr size_t kFlushSize = 1u << 20;
}  // namespace

std::string temporary_name(const std::string& target) {
  return target + ".tmp" + std::to_string(::getpid());
}

Status create_temporary(const std::string& target, std::string* temp,
                        std::unique_ptr<OpenFile>* out) {
  *temp = temporary_name(target);
  FileSystem& fs = file_system();
  Status st = fs.Open(*temp, OpenMode::kCreateNew, false, out);
  if (!st.ok() && path_exists(*temp)) {
    Status removed = fs.RemoveFile(*temp);
    if (!removed.ok()) return removed;
    st = fs.Open(*temp, OpenMode::kCreateNew, false, out);
  }
  return st;
}

bool is_temporary_name(const std::string& name) {
  const size_t at = name.rfind(".tmp");
  if (at == std::string::npos || at + 4 == name.size()) return false;
  return name.find_first_not_of("0123456789", at + 4) == std::string::npos;
}

int remove_leftover_temporaries(const std::string& folder, int depth) {
  std::vector<FileInfo> entries;
  if (!file_system().List(folder, &entries).ok()) return 0;
  int removed = 0;
  for (const FileInfo& e : entries) {
    const std::string path = folder + "/" + e.name;
    if (e.folder() && depth > 0) {
      removed += remove_leftover_temporaries(path, depth - 1);
    } else if (!e.folder() && is_temporary_name(e.name) && file_system().RemoveFile(path).ok()) {
      ++removed;
    }
  }
  return removed;
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
  file_.reset();
  if (!committed_ && !temp_.empty()) (void)file_system().RemoveFile(temp_);
}

Status ReplacingFile::Open() {
  std::string temp;
  KAV_RETURN_IF_ERROR(create_temporary(target_, &temp, &file_));
  temp_ = std::move(temp);
  return Status::Ok();
}

// Each piece written goes to the disk at once, so that the sync at the
// end has little left to wait for.
Status ReplacingFile::Flush() {
  if (buf_.empty()) return Status::Ok();
  const Status st = file_->WriteAt(flushed_, buf_.data(), buf_.size());
  if (st.ok()) file_->StartWriteback(flushed_, buf_.size());
  flushed_ += buf_.size();
  buf_.clear();
  return st;
}

Status ReplacingFile::Append(std::string_view data) {
  buf_.append(data);
  if (buf_.size() >= kFlushSize) return Flush();
  return Status::Ok();
}

Status ReplacingFile::WriteAt(uint64_t offset, std::string_view data) {
  KAV_RETURN_IF_ERROR(Flush());
  return file_->WriteAt(offset, data.data(), data.size());
}

Status ReplacingFile::Commit() {
  KAV_RETURN_IF_ERROR(Flush());
  KAV_RETURN_IF_ERROR(file_->Sync());
  file_.reset();
  FileSystem& fs = file_system();
  KAV_RETURN_IF_ERROR(fs.Rename(temp_, target_));
  committed_ = true;
  // The new file is in place; putting its name on the disk is the best
  // that can be done now.
  (void)fs.SyncFolder(folder_of(target_));
  return Status::Ok();
}

Status replace_file_contents(const std::string& path, std::string_view data) {
  ReplacingFile f(path);
  KAV_RETURN_IF_ERROR(f.Open());
  KAV_RETURN_IF_ERROR(f.Append(data));
  return f.Commit();
}

Status copy_file(const std::string& from, const std::string& to) {
  std::unique_ptr<OpenFile> in;
  KAV_RETURN_IF_ERROR(file_system().Open(from, OpenMode::kRead, false, &in));
  ReplacingFile out(to);
  KAV_RETURN_IF_ERROR(out.Open());
  std::string buf(kFlushSize, '\0');
  for (uint64_t at = 0;;) {
    size_t got = 0;
    KAV_RETURN_IF_ERROR(in->ReadAt(at, buf.size(), buf.data(), &got));
    if (got == 0) break;
    KAV_RETURN_IF_ERROR(out.Append(std::string_view(buf.data(), got)));
    at += got;
  }
  return out.Commit();
}

Status read_file(const std::string& path, std::string* out) {
  std::unique_ptr<OpenFile> f;
  KAV_RETURN_IF_ERROR(file_system().Open(path, OpenMode::kRead, false, &f));
  out->clear();
  char buf[65536];
  for (;;) {
    size_t got = 0;
    KAV_RETURN_IF_ERROR(f->ReadAt(out->size(), sizeof buf, buf, &got));
    if (got == 0) break;
    out->append(buf, got);
  }
  return Status::Ok();
}

}  // namespace kav
