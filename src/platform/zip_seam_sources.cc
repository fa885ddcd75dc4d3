#include "platform/zip_seam_sources.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace kav {

namespace {

// What libzip may ask of the archive: reading and seeking always, writing
// when the archive is written.
zip_int64_t archive_commands(bool writable) {
  const zip_int64_t reading = zip_source_make_command_bitmap(
      ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
      ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
      ZIP_SOURCE_ACCEPT_EMPTY, -1);
  if (!writable) return reading;
  return reading | zip_source_make_command_bitmap(
                       ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                       ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
                       ZIP_SOURCE_REMOVE, -1);
}

// Whether `info` is a file that may be opened for reading: a link is
// followed by the opening, a folder or a device is never opened.
bool readable_kind(const FileInfo& info) { return info.regular() || info.link(); }

// libzip asked to write with no writing begun.
Status not_writing(const std::string& path) {
  return Status::IoError(path + ": gravacao nao iniciada");
}

}  // namespace

zip_int64_t ZipSeamSource::Callback(void* self, void* data, zip_uint64_t len,
                                    zip_source_cmd_t cmd) {
  return static_cast<ZipSeamSource*>(self)->Handle(data, len, cmd);
}

zip_int64_t ZipSeamSource::Done(const Status& st, int zip_code) {
  if (st.ok()) return 0;
  if (failure_.ok()) failure_ = st;
  zip_error_set(&error_, zip_code, st.is_not_found() ? ENOENT : EIO);
  return -1;
}

zip_int64_t ZipSeamSource::Unsupported() {
  zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
  return -1;
}

zip_int64_t ArchiveFile::Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  switch (cmd) {
    case ZIP_SOURCE_STAT:
      return Stat(static_cast<zip_stat_t*>(data));
    case ZIP_SOURCE_OPEN:
      read_at_ = 0;
      return Done(OpenForReading(), ZIP_ER_OPEN);
    case ZIP_SOURCE_READ:
      return Read(data, len);
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t at = zip_source_seek_compute_offset(read_at_, size_, data, len, &error_);
      if (at < 0) return -1;
      read_at_ = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(read_at_);
    case ZIP_SOURCE_CLOSE:
      reader_.reset();
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
      return BeginWrite();
    case ZIP_SOURCE_WRITE:
      return Write(static_cast<const char*>(data), len);
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t at =
          zip_source_seek_compute_offset(write_at_, written_, data, len, &error_);
      if (at < 0) return -1;
      write_at_ = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(write_at_);
    case ZIP_SOURCE_COMMIT_WRITE:
      return Commit();
    case ZIP_SOURCE_ROLLBACK_WRITE:
      writer_.reset();  // removes the temporary file
      return 0;
    case ZIP_SOURCE_REMOVE: {
      const Status st = file_system().RemoveFile(path_);
      return Done(st.is_not_found() ? Status::Ok() : st, ZIP_ER_REMOVE);
    }
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;  // an empty file is no archive, as for libzip's own files
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&error_, data, len);
    case ZIP_SOURCE_SUPPORTS:
      return archive_commands(writable_);
    case ZIP_SOURCE_FREE:
      reader_.reset();
      writer_.reset();
      return 0;
    default:
      return Unsupported();
  }
}

// A missing archive is told to libzip as its own file source tells it (a
// read error of ENOENT), which is what lets it make a new one.
zip_int64_t ArchiveFile::Stat(zip_stat_t* st) {
  const Status opened = OpenForReading();
  if (opened.is_not_found()) {
    zip_error_set(&error_, ZIP_ER_READ, ENOENT);
    return -1;
  }
  if (Done(opened, ZIP_ER_OPEN) < 0) return -1;
  zip_stat_init(st);
  st->size = size_;
  st->valid = ZIP_STAT_SIZE;
  return sizeof(*st);
}

Status ArchiveFile::OpenForReading() {
  if (reader_ != nullptr) return Status::Ok();
  FileInfo info;
  KAV_RETURN_IF_ERROR(file_system().Stat(path_, &info));
  if (!readable_kind(info)) return Status::Invalid(path_ + ": nao e um arquivo");
  std::unique_ptr<OpenFile> file;
  KAV_RETURN_IF_ERROR(file_system().Open(path_, OpenMode::kRead, false, &file));
  KAV_RETURN_IF_ERROR(file->Size(&size_));
  reader_ = std::move(file);
  return Status::Ok();
}

zip_int64_t ArchiveFile::Read(void* data, zip_uint64_t len) {
  if (reader_ == nullptr) return Done(Status::IoError(path_ + ": arquivo nao aberto"), ZIP_ER_READ);
  size_t got = 0;
  if (Done(reader_->ReadAt(read_at_, len, static_cast<char*>(data), &got), ZIP_ER_READ) < 0) {
    return -1;
  }
  read_at_ += got;
  return static_cast<zip_int64_t>(got);
}

// The archive is written anew under a temporary name.
zip_int64_t ArchiveFile::BeginWrite() {
  auto writer = std::make_unique<ReplacingFile>(path_);
  const Status st = writer->Open();
  if (st.ok()) writer_ = std::move(writer);
  write_at_ = written_ = 0;
  return Done(st, ZIP_ER_TMPOPEN);
}

// Bytes over earlier ones (libzip going back to complete a header) are
// written in place; bytes past the end go through the writer's buffer.
zip_int64_t ArchiveFile::Write(const char* data, zip_uint64_t len) {
  if (writer_ == nullptr) return Done(not_writing(path_), ZIP_ER_WRITE);
  const uint64_t over = std::min<uint64_t>(len, written_ - write_at_);
  Status st;
  if (over > 0) st = writer_->WriteAt(write_at_, std::string_view(data, over));
  if (st.ok() && over < len) st = writer_->Append(std::string_view(data + over, len - over));
  if (Done(st, ZIP_ER_WRITE) < 0) return -1;
  write_at_ += len;
  written_ = std::max(written_, write_at_);
  return static_cast<zip_int64_t>(len);
}

// The archive is complete: on the disk, then in the place of the old one.
zip_int64_t ArchiveFile::Commit() {
  if (writer_ == nullptr) return Done(not_writing(path_), ZIP_ER_WRITE);
  const Status st = writer_->Commit();
  writer_.reset();  // removes the temporary file when the commit failed
  return Done(st, ZIP_ER_RENAME);
}

Status PackedFile::Open() {
  FileInfo info;
  const Status found = file_system().Stat(path_, &info);
  if (found.is_not_found() || (found.ok() && !readable_kind(info))) {
    return Status::NotFound("Arquivo " + path_ + " nao encontrado");
  }
  KAV_RETURN_IF_ERROR(found);
  std::unique_ptr<OpenFile> file;
  const Status opened = file_system().Open(path_, OpenMode::kRead, false, &file);
  if (opened.is_not_found()) return Status::NotFound("Arquivo " + path_ + " nao encontrado");
  KAV_RETURN_IF_ERROR(opened);
  uint64_t size = 0;
  KAV_RETURN_IF_ERROR(file->Size(&size));
  size_ = static_cast<int64_t>(size);
  mtime_ = info.mtime();
  file_ = std::move(file);
  return Status::Ok();
}

void PackedFile::Tell(int64_t done) const {
  if (*progress_) (*progress_)(index_, done, size_);
}

zip_int64_t PackedFile::Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      if (file_ == nullptr && Done(Open(), ZIP_ER_OPEN) < 0) return -1;
      done_ = 0;
      Tell(0);
      return 0;
    case ZIP_SOURCE_READ: {
      size_t got = 0;
      if (Done(file_->ReadAt(static_cast<uint64_t>(done_), len, static_cast<char*>(data), &got),
               ZIP_ER_READ) < 0) {
        return -1;
      }
      done_ += static_cast<int64_t>(got);
      if (got > 0) Tell(done_);
      return static_cast<zip_int64_t>(got);
    }
    case ZIP_SOURCE_CLOSE:
      file_.reset();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = static_cast<zip_uint64_t>(size_);
      st->mtime = static_cast<time_t>(mtime_);
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&error_, data, len);
    case ZIP_SOURCE_FREE:
      file_.reset();
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return Unsupported();
  }
}

}  // namespace kav
