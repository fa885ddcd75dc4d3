// Synthetic BPA files for an installation: the lines of the production
// generator (production_lines.h) for the folder's basis, written in the
// current or the former layout under the marker of an origin, with the
// control field and the origin number that make the import's control sums
// agree (or off by one on request) and the line faults asked.
//
// The file is streamed under a temporary name beside its target and put
// in place whole at the end; a run cut short leaves the old file or none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "bpa_file_faults.h"
#include "intake/bpa_file/bpa_header.h"
#include "production_lines.h"

namespace kav::kavfix {

struct BpaFileOptions {
  std::string output;           // the file; "" for IMPORTA/PA<name>.<month> of the folder
  std::string name = "KAVFIX";  // what the operator types after "PA"
  BpaLayout layout = BpaLayout::kCurrent;
  // BPA, TULVENA, PRENATAL, PRENATALWEB, BROSSEL, KETHRA or LORIAN.
  std::string origin = "BPA";
  uint64_t bpac = 200000, bpai = 1000000;
  uint64_t seed = kProductionSeed;
  bool wrong_control = false;  // control field off by one
  bool wrong_origin = false;   // origin number off by one
  BpaFileFaultShares faults;
};

struct BpaFileReport {
  std::string path, competence, marker;
  uint64_t bpac = 0, bpai = 0, sheets = 0;
  int control = 0;
};

// Called every quarter of a large file and once at its end: lines written
// and lines the file will have.
using BpaFileProgress = std::function<void(uint64_t lines, uint64_t total)>;

// Writes the file `options` ask for the installation `dir`, holding its
// folder lock while it reads the tables. Refused (Invalid) before anything
// is written when `dir` is no installation or the options do not fit each
// other or the folder's basis.
Status write_bpa_file(const std::string& dir, const BpaFileOptions& options,
                      const BpaFileProgress& progress, BpaFileReport* report);

}  // namespace kav::kavfix
