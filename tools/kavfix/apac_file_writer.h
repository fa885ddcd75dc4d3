// Synthetic APAC files for an installation: APACs of the establishments
// and procedures of the folder's production basis (production_basis.h),
// written in the current or the former layout under the marker of an
// origin (APA or QJR), every variable-part line type in turn, 1 to
// `max_lines` procedure lines an APAC, with the control field that makes
// the import's control sum agree (or off by one on request) and the faults
// asked. The same options give the same bytes.
//
// The file is streamed under a temporary name beside its target and put
// in place whole at the end; a run cut short leaves the old file or none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "apac_file_faults.h"
#include "base/status.h"
#include "import_file_basis.h"
#include "intake/apac_file/apac_header.h"

namespace kav::kavfix {

// The most procedure lines an APAC of a synthetic file may have: past the
// ninety an APAC may hold, so that the import's refusal can be reached.
inline constexpr int kMaxApacFileLines = 95;
inline constexpr uint64_t kMaxApacFileApacs = 2000000;

struct ApacFileOptions {
  std::string output;           // the file; "" for IMPORTA/AP<name>.<month> of the folder
  std::string name = "KAVFIX";  // what the operator types after "AP"
  ApacLayout layout = ApacLayout::kCurrent;
  ApacOrigin origin = ApacOrigin::kApa;  // kApa or kQjr
  uint64_t apacs = 1000;
  int max_lines = 12;  // APAC i has 1 + i mod max_lines procedure lines
  uint64_t seed = 2026;
  bool wrong_control = false;  // control field off by one
  ApacFileFaultShares faults;
};

struct ApacFileReport {
  std::string path, competence;
  uint64_t apacs = 0;       // APACs written, a repeated body not counted
  uint64_t lines = 0;       // lines after the header (current) or records (former)
  uint64_t procedures = 0;  // procedure lines (slots filled)
  int control = 0;
  // The APAC numbers given each fault, in file order, by the fault table's
  // order.
  std::array<std::vector<std::string>, kApacFileFaultKinds> faulty;
};

// Called every quarter of a large file and once at its end: APACs written
// and APACs the file will have.
using ApacFileProgress = std::function<void(uint64_t apacs, uint64_t total)>;

// Writes the file `options` ask for the installation `dir`, holding its
// folder lock while it reads the tables. Refused (Invalid) before anything
// is written when `dir` is no installation or the options do not fit each
// other or the folder's basis.
Status write_apac_file(const std::string& dir, const ApacFileOptions& options,
                       const ApacFileProgress& progress, ApacFileReport* report);

// The body of an APAC as made, by the body's field names. A file of a few
// chosen APACs (the demo's) changes some of its patient's fields: the
// number, the unit and the dates stay as made.
using ApacFileBody = std::vector<std::pair<std::string_view, std::string>>;
using ApacFileShaper = std::function<void(uint64_t apac, ApacFileBody* body)>;

// Writes the file `options` ask (`output` given) from `basis` instead of an
// installation's tables, each body passed through `shape` (may be null)
// before the file's sums take it.
Status write_apac_file_from(const ImportFileBasis& basis, const ApacFileOptions& options,
                            const ApacFileShaper& shape, ApacFileReport* report);

}  // namespace kav::kavfix
