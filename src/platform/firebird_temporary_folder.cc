#include "platform/firebird_temporary_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/file_system.h"
#include "platform/firebird.h"

namespace kav {

namespace {

std::string& folder() {
  static std::string path;
  return path;
}

void remove_folder() { remove_tree(folder()); }

Status make_and_use() {
  const char* tmp = std::getenv("TMPDIR");
  folder() = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kav-firebird." +
             std::to_string(::getpid());
  KAV_RETURN_IF_ERROR(remove_tree(folder()));  // left by a process of the same number
  KAV_RETURN_IF_ERROR(file_system().MakeFolder(folder()));
  // Registered before the engine's shutdown, so run after it.
  std::atexit(remove_folder);
  return firebird_use_folder(folder());
}

}  // namespace

Status firebird_use_temporary_folder() {
  static const Status status = make_and_use();
  return status;
}

}  // namespace kav
