#include "store/file_stamp.h"

#include <cstdio>
#include <optional>

#include "base/clock.h"
#include "base/file_resolver.h"
#include "base/file_system.h"

namespace kav {

std::string FDIR_DBI(const std::string& path) {
  auto found = resolve_path(path);
  FileInfo info;
  if (!found || !file_system().Stat(*found, &info).ok()) return "    ";
  const std::optional<DateTime> t = local_date_time(info.mtime());
  if (!t) return "    ";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d", t->date.month(), t->date.day(), t->hour,
                t->minute, t->second);
  return buf;
}

std::string full_stamp(const std::string& path) {
  auto found = resolve_path(path);
  FileInfo info;
  if (!found || !file_system().Stat(*found, &info).ok()) return "";
  return std::to_string(info.size) + "/" + std::to_string(info.mtime_ns);
}

}  // namespace kav
