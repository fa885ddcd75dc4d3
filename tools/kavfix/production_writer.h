// Synthetic BPA production written straight into an installation's
// production tables: S_PRD (BPA-C lines), S_BPI (BPA-I lines), S_BPIHST
// (the BPA-I lines of the three movements before the open one) and
// S_PRDHST (the keys of the BPA lines approved then), and when asked the
// APACs (S_APA, S_PAP) and RAAS (S_RAS, S_RAPA) of the open movement and
// of the three before it (production_apac.h, production_raas.h), each with the
// catalog's indexes and the program's stamps of them, so that kav32 and
// the consistency run use them as they are. The lines are those of the
// generator (production_lines.h) for the folder's basis.
//
// The tables and their indexes are written aside, in the folder of
// new files of S_PRD, and put in place together with the new integrity
// file: a run cut short at any moment leaves the old production or the
// new, never a mix (what it left is finished or discarded by the next run,
// or by the program when it next opens S_PRD).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "production_lines.h"

namespace kav::kavfix {

// Called as a table is written: its file, the rows written and the rows it
// will have; once more when it is complete (rows == total).
using ProductionProgress =
    std::function<void(const std::string& file, uint64_t rows, uint64_t total)>;

struct ProductionReport {
  std::string competence;
  std::vector<std::string> earlier;  // the movements of the history
  uint64_t bpac = 0, bpai = 0, history = 0, keys = 0;
  // APACs and RAAS of every movement, with their rows.
  uint64_t apac = 0, apac_rows = 0, raas = 0, raas_rows = 0;
};

// Writes the production `options` ask into the installation `dir`, holding
// its folder lock. Refused (Invalid) before anything is written when `dir`
// is no installation, the options do not fit its basis, or one of the
// tables it replaces has rows and `force` is false.
Status make_production(const std::string& dir, const ProductionOptions& options, bool force,
                       const ProductionProgress& progress, ProductionReport* report);

}  // namespace kav::kavfix
