// One session of the real kav32 on the script console, timed: started in
// its folder with a file of keys and a screen dump, waited for, its wall
// time and its peak resident memory taken from its end.
#pragma once

#include <string>
#include <vector>

namespace kav::bench {

struct Kav32Session {
  int status = -1;  // exit status; -1 when it did not start or was killed
  double seconds = 0;
  long peak_kb = 0;
  std::string dump;  // every screen it showed
};

// Runs `program` with `args` in `folder` on `keys`; the keys, the dump and
// its output go to `work` (a folder).
Kav32Session run_kav32(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const std::string& keys, const std::string& work);

}  // namespace kav::bench
