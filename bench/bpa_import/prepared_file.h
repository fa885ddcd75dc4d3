// A BPA file of kavfix bpa made importable over the production kavfix
// production wrote in the same folder. Both number the lines of each
// establishment from its first sheet, so every line of the file would be
// refused as already stored: the file's sheets are moved past the last
// sheet the tables hold (the control sums do not read the sheet). Both
// also number their batches in the same range, so the stored lines that
// carry the file's batch number take a number no line uses.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"
#include "intake/bpa_file/bpa_header.h"

namespace kav::bench {

struct PreparedFile {
  std::string batch;        // of the file, 4 digits
  std::string moved_batch;  // what the stored lines of that batch now carry
  uint64_t relabelled = 0;  // stored lines given moved_batch
  int sheet_offset = 0;     // added to every sheet of the file
  uint64_t lines = 0;       // BPA-C and BPA-I lines of the file
};

// The header of a BPA file; false when its first bytes are none.
bool read_bpa_header(const std::string& file, BpaHeader* h);

// `folder` is the installation (its tables closed), `file` the BPA file
// (current layout) in it; the file is replaced whole.
Status prepare_bpa_file(const std::string& folder, const std::string& file, PreparedFile* out);

}  // namespace kav::bench
