// The peers of the backup benchmark: one program run per file, each a child
// waited for with wait4, so that the peak resident memory is the largest of
// the children's.
#pragma once

#include <string>
#include <vector>

namespace kav::bench {

struct ChildRuns {
  double seconds = 0;  // wall time of all the runs, one after the other
  long peak_kb = 0;    // the largest peak resident memory of one run
  size_t failed = 0;   // runs that did not end with status 0
};

// Runs each command (a program found on PATH and its arguments) in turn;
// what they write on standard error goes to `errors` (appended).
ChildRuns run_children(const std::vector<std::vector<std::string>>& commands,
                       const std::string& errors);

}  // namespace kav::bench
