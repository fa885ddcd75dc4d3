// The writing of a verified BPA file: every line not rejected, in sheet
// order (BPA-C lines before BPA-I lines), appended to PRD or BPI with the
// first verdicts of the procedure rules in its flags, its movement, its
// financing type and its batch number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_import/bpa_stage.h"
#include "intake/bpa_import/bpa_verification.h"
#include "xbase/table.h"

namespace kav {

struct WrittenLines {
  uint64_t with_error = 0, clean = 0;
  std::vector<std::string> establishments;  // in the order first met
};

// Appends to `prd` and `bpi` (opened with their indexes). `progress` is
// told the lines done. A storage failure stops the writing; the caller
// takes the batch out again.
Status write_bpa_lines(BpaStage* stage, const BpaVerification& verified, const BpaHeader& header,
                       const std::string& open, xbase::Table* prd, xbase::Table* bpi,
                       const std::function<void(uint64_t)>& progress, WrittenLines* out);

// Appends every staged line, in the same order, as a record holding only
// the fields copied from the line: no verdict, no line left out. The least
// the writing can do, against which its speed is measured.
Status append_bpa_copies(BpaStage* stage, xbase::Table* prd, xbase::Table* bpi);

}  // namespace kav
