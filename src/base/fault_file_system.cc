#include "base/fault_file_system.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "base/system_error.h"

namespace kav {

namespace {

Status injected(const char* what, const std::string& path, int error) {
  return Status::SystemError(Status::Code::kIoError,
                             std::string(what) + " " + path + ": " + system_error_text(error),
                             error);
}

class FaultFile : public OpenFile {
 public:
  FaultFile(FaultFileSystem* fs, std::unique_ptr<OpenFile> base)
      : OpenFile(base->path()), fs_(fs), base_(std::move(base)) {}

  Status ReadAt(uint64_t offset, size_t n, char* dst, size_t* got) override {
    return base_->ReadAt(offset, n, dst, got);
  }
  Status WriteAt(uint64_t offset, const char* src, size_t n) override {
    switch (fs_->Count(FaultFileSystem::Op::kWrite)) {
      case FaultFileSystem::Verdict::kPass:
        return base_->WriteAt(offset, src, n);
      case FaultFileSystem::Verdict::kFail:
        return injected("erro de gravacao em", path(), EIO);
      case FaultFileSystem::Verdict::kShort:
        KAV_RETURN_IF_ERROR(base_->WriteAt(offset, src, n / 2));
        return injected("erro de gravacao em", path(), ENOSPC);
      case FaultFileSystem::Verdict::kNoSpace:
        return injected("erro de gravacao em", path(), ENOSPC);
    }
    return Status::Ok();
  }
  Status Truncate(uint64_t size) override {
    if (fs_->Count(FaultFileSystem::Op::kTruncate) != FaultFileSystem::Verdict::kPass)
      return injected("erro ao truncar", path(), EIO);
    return base_->Truncate(size);
  }
  Status Size(uint64_t* size) override { return base_->Size(size); }
  Status Sync() override {
    if (fs_->Count(FaultFileSystem::Op::kSync) != FaultFileSystem::Verdict::kPass)
      return injected("erro ao gravar no disco", path(), EIO);
    return base_->Sync();
  }
  void StartWriteback(uint64_t offset, uint64_t n) override { base_->StartWriteback(offset, n); }

 private:
  FaultFileSystem* fs_;
  std::unique_ptr<OpenFile> base_;
};

}  // namespace

void FaultFileSystem::FailAt(Op op, int nth, Effect effect) {
  std::lock_guard<std::mutex> lock(mu_);
  counts_.fill(0);
  op_ = op;
  nth_ = nth;
  effect_ = effect;
  fired_ = false;
  full_ = false;
}

bool FaultFileSystem::FailAt(const std::string& spec) {
  static constexpr std::pair<const char*, Op> kOps[] = {
      {"create", Op::kCreate},    {"write", Op::kWrite},   {"sync", Op::kSync},
      {"rename", Op::kRename},    {"remove", Op::kRemove}, {"folder", Op::kMakeFolder},
      {"truncate", Op::kTruncate}};
  static constexpr std::pair<const char*, Effect> kEffects[] = {{"fail", Effect::kFail},
                                                                {"short", Effect::kShort},
                                                                {"nospace", Effect::kNoSpace},
                                                                {"kill", Effect::kKill}};
  const size_t a = spec.find(':'), b = spec.rfind(':');
  if (a == std::string::npos || b == a) return false;
  const std::string op = spec.substr(0, a), nth = spec.substr(a + 1, b - a - 1),
                    effect = spec.substr(b + 1);
  if (nth.empty() || nth.size() > 9 || nth.find_first_not_of("0123456789") != std::string::npos)
    return false;
  for (const auto& [op_name, o] : kOps) {
    for (const auto& [effect_name, e] : kEffects) {
      if (op == op_name && effect == effect_name) {
        FailAt(o, std::stoi(nth), e);
        return true;
      }
    }
  }
  return false;
}

void FaultFileSystem::Reset() { FailAt(Op::kCount, 0); }

int FaultFileSystem::count(Op op) const {
  std::lock_guard<std::mutex> lock(mu_);
  return counts_[static_cast<size_t>(op)];
}

bool FaultFileSystem::fired() const {
  std::lock_guard<std::mutex> lock(mu_);
  return fired_;
}

FaultFileSystem::Verdict FaultFileSystem::Count(Op op) {
  std::lock_guard<std::mutex> lock(mu_);
  const int n = ++counts_[static_cast<size_t>(op)];
  if (full_ && op == Op::kWrite) return Verdict::kNoSpace;
  if (op != op_ || n != nth_) return Verdict::kPass;
  fired_ = true;
  if (effect_ == Effect::kKill) std::raise(SIGKILL);
  if (op != Op::kWrite) return Verdict::kFail;
  switch (effect_) {
    case Effect::kFail:
      return Verdict::kFail;
    case Effect::kShort:
      return Verdict::kShort;
    case Effect::kNoSpace:
      full_ = true;
      return Verdict::kNoSpace;
    case Effect::kKill:
      break;
  }
  return Verdict::kFail;
}

Status FaultFileSystem::Open(const std::string& path, OpenMode mode, bool lock,
                             std::unique_ptr<OpenFile>* out) {
  const bool creates = mode == OpenMode::kCreate || mode == OpenMode::kCreateNew;
  if (creates && Count(Op::kCreate) != Verdict::kPass) return injected("erro ao abrir", path, EIO);
  std::unique_ptr<OpenFile> base;
  KAV_RETURN_IF_ERROR(base_->Open(path, mode, lock, &base));
  *out = std::make_unique<FaultFile>(this, std::move(base));
  return Status::Ok();
}

Status FaultFileSystem::MakeFolder(const std::string& path) {
  if (Count(Op::kMakeFolder) != Verdict::kPass) return injected("erro ao criar a pasta", path, EIO);
  return base_->MakeFolder(path);
}

Status FaultFileSystem::RemoveFile(const std::string& path) {
  if (Count(Op::kRemove) != Verdict::kPass) return injected("erro ao remover", path, EIO);
  return base_->RemoveFile(path);
}

Status FaultFileSystem::RemoveFolder(const std::string& path) {
  if (Count(Op::kRemove) != Verdict::kPass) return injected("erro ao remover a pasta", path, EIO);
  return base_->RemoveFolder(path);
}

Status FaultFileSystem::Rename(const std::string& from, const std::string& to) {
  if (Count(Op::kRename) != Verdict::kPass) return injected("erro ao renomear para", to, EIO);
  return base_->Rename(from, to);
}

Status FaultFileSystem::FreeSpace(const std::string& folder, uint64_t* bytes) {
  KAV_RETURN_IF_ERROR(base_->FreeSpace(folder, bytes));
  std::lock_guard<std::mutex> lock(mu_);
  if (full_) *bytes = 0;
  return Status::Ok();
}

}  // namespace kav
