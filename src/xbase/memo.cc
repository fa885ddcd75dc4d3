#include "xbase/memo.h"

#include <cstring>

#include "base/replacing_file.h"

namespace kav::xbase {

namespace {
constexpr int kBlock = 512;

std::string header_block(uint32_t next) {
  std::string b(kBlock, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((next >> (8 * i)) & 0xFF);
  b[16] = 0x03;
  return b;
}
}  // namespace

Status MemoFile::Create(const std::string& path) {
  return replace_file_contents(path, header_block(1));
}

Status MemoFile::Open(const std::string& path, std::unique_ptr<MemoFile>* out) {
  std::unique_ptr<File> f;
  KAV_RETURN_IF_ERROR(File::Open(path, &f));
  char b[4];
  if (f->size() < 4) return Status::Corrupt("arquivo de memorando danificado: " + path);
  KAV_RETURN_IF_ERROR(f->Read(0, 4, b));
  uint32_t next = 0;
  for (int i = 0; i < 4; ++i) next |= static_cast<uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
  // A next free block inside the used ones would overwrite memos: the end
  // of the file is taken instead. One past the end block is what writers
  // that round a memo up to an extra block leave; further is damage.
  uint64_t blocks = (f->size() + kBlock - 1) / kBlock;
  bool beyond = next > blocks + 1;
  if (next < blocks) next = static_cast<uint32_t>(blocks);
  out->reset(new MemoFile(std::move(f), next, beyond));
  return Status::Ok();
}

Status MemoFile::Read(uint32_t block, std::string* text) const {
  text->clear();
  if (block == 0) return Status::Ok();
  uint64_t pos = static_cast<uint64_t>(block) * kBlock;
  if (pos >= file_->size()) return Status::Corrupt("memorando fora do arquivo: " + file_->path());
  char buf[8 * kBlock];
  for (;;) {
    size_t got = 0;
    KAV_RETURN_IF_ERROR(file_->ReadSome(pos, sizeof buf, buf, &got));
    if (got == 0) return Status::Ok();  // unterminated last memo: its text up to the end
    const char* mark = static_cast<const char*>(std::memchr(buf, 0x1A, got));
    text->append(buf, mark ? static_cast<size_t>(mark - buf) : got);
    if (text->size() > 2 * kMaxMemo) {
      text->clear();
      return Status::Corrupt("memorando sem marca de fim no bloco " + std::to_string(block) + ": " +
                             file_->path());
    }
    if (mark) return Status::Ok();
    pos += got;
  }
}

Status MemoFile::Write(std::string_view text, uint32_t* block) {
  if (text.empty()) {
    *block = 0;
    return Status::Ok();
  }
  if (text.find('\x1A') != std::string_view::npos)
    return Status::Invalid("memorando com caractere 0x1A: " + file_->path());
  if (text.size() > kMaxMemo)
    return Status::Invalid("memorando de " + std::to_string(text.size()) + " bytes, maximo " +
                           std::to_string(kMaxMemo) + ": " + file_->path());
  if (next_beyond_end_)
    return Status::Corrupt("arquivo de memorando danificado (proximo bloco livre " + std::to_string(next_) +
                           " alem do fim): " + file_->path());
  std::string data(text);
  data += "\x1A\x1A";
  data.resize((data.size() + kBlock - 1) / kBlock * kBlock, '\0');
  if (next_ + data.size() / kBlock > 0xFFFFFFFFu) return Status::IoError("arquivo de memorando cheio: " + file_->path());
  *block = next_;
  KAV_RETURN_IF_ERROR(file_->Write(static_cast<uint64_t>(next_) * kBlock, data.data(), data.size()));
  next_ += static_cast<uint32_t>(data.size() / kBlock);
  dirty_ = true;
  return Status::Ok();
}

Status MemoFile::Flush() {
  if (!dirty_) return Status::Ok();
  std::string b = header_block(next_);
  KAV_RETURN_IF_ERROR(file_->Write(0, b.data(), 4));
  dirty_ = false;
  return Status::Ok();
}

Status MemoFile::Sync() {
  KAV_RETURN_IF_ERROR(Flush());
  return file_->Sync();
}

}  // namespace kav::xbase
