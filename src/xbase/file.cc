#include "xbase/file.h"

namespace kav::xbase {

Status File::Open(const std::string& path, std::unique_ptr<File>* out) {
  std::unique_ptr<OpenFile> f;
  KAV_RETURN_IF_ERROR(file_system().Open(path, OpenMode::kReadWrite, true, &f));
  uint64_t size = 0;
  KAV_RETURN_IF_ERROR(f->Size(&size));
  out->reset(new File(std::move(f), size));
  return Status::Ok();
}

Status File::ReadSome(uint64_t offset, size_t n, char* dst, size_t* got) const {
  return file_->ReadAt(offset, n, dst, got);
}

Status File::Read(uint64_t offset, size_t n, char* dst) const {
  return file_->ReadExactly(offset, n, dst);
}

Status File::Write(uint64_t offset, const char* src, size_t n) {
  KAV_RETURN_IF_ERROR(file_->WriteAt(offset, src, n));
  if (offset + n > size_) size_ = offset + n;
  return Status::Ok();
}

Status File::Truncate(uint64_t size) {
  KAV_RETURN_IF_ERROR(file_->Truncate(size));
  size_ = size;
  return Status::Ok();
}

Status File::Sync() { return file_->Sync(); }

}  // namespace kav::xbase
