// How a report of the consistency run (besides the occurrence report)
// ended: each is offered only when its table has a row.
#pragma once

namespace kav {

enum class RunReport {
  kNothing,  // no row: nothing offered
  kPrinted,
  kRefused,    // the operator gave up the output (told)
  kCancelled,  // Esc during the listing
  kFailed,     // the report could not be written (told)
};

}  // namespace kav
