// A failed system call as an I/O error naming what failed and why.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include "base/status.h"

namespace kav {

// `what`, then the text of errno.
inline Status errno_status(const std::string& what) {
  return Status::IoError(what + ": " + std::strerror(errno));
}
inline Status errno_status(const std::string& what, const std::string& path) {
  return errno_status(what + " " + path);
}

}  // namespace kav
