// Files of fuzzer bytes: a scratch folder of the run and a file put in
// place without waiting for the disk.
#pragma once

#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"

namespace kav::fuzz {

inline std::string scratch() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/kavfuzz.XXXXXX";
    const char* d = ::mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

inline bool put_file(const std::string& path, std::string_view bytes) {
  std::unique_ptr<OpenFile> f;
  if (!file_system().Open(path, OpenMode::kCreate, false, &f).ok()) return false;
  return f->WriteAt(0, bytes.data(), bytes.size()).ok();
}

}  // namespace kav::fuzz
