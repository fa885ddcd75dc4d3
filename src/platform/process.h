// Other programs run from this one: started with an argument vector (no
// shell, so each argument arrives whole, blanks and ";" included) and
// waited for.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"

namespace kav {

// Runs `program` (a path) with `args` in `folder` and waits for its end.
// `*exit_code` is its exit status, or 128 + the signal that ended it. A
// program that cannot be started is an error.
Status run_and_wait(const std::string& program, const std::vector<std::string>& args,
                    const std::string& folder, int* exit_code);

}  // namespace kav
