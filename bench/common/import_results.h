// What the benchmarks of the imports read back after a run: seconds since a
// start, a table's records, a figure of a totals report, a file's bytes, a
// rate, and an import file by its name.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "xbase/table.h"

namespace kav::bench {

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The records of a table file; 0 when it cannot be opened.
inline uint64_t records(const std::string& path) {
  std::unique_ptr<xbase::Table> t;
  if (!xbase::Table::Open(path, &t).ok()) return 0;
  const uint64_t n = t->record_count();
  (void)t->Close();
  return n;
}

// The number after `caption` in a totals report; -1 when absent.
inline long long total(const std::string& report, const std::string& caption) {
  const size_t at = report.find(caption);
  if (at == std::string::npos) return -1;
  const size_t end = report.find('\n', at);
  std::string digits;
  for (size_t i = at + caption.size(); i < end && i < report.size(); ++i)
    if (report[i] >= '0' && report[i] <= '9') digits += report[i];
  return digits.empty() ? -1 : std::stoll(digits);
}

inline std::string read_all(const std::string& path) {
  std::ostringstream out;
  out << std::ifstream(path, std::ios::binary).rdbuf();
  return out.str();
}

inline double rate(uint64_t n, double s) { return s > 0 ? double(n) / s : 0; }

// The file <prefix and name>.* of the folder's IMPORTA; "" when none.
inline std::string import_file(const std::string& folder, const std::string& prefix_and_name) {
  for (const std::filesystem::directory_entry& e :
       std::filesystem::directory_iterator(folder + "/IMPORTA"))
    if (e.path().stem() == prefix_and_name) return e.path();
  return "";
}

}  // namespace kav::bench
