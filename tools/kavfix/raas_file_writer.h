// Synthetic RAAS files for an installation: records of home care ("AD",
// lines "04" and "05") and of psychosocial care ("PSI", "15" and "16") of
// the establishments and procedures of the folder's production basis, in
// the layout variant of the header's competence, every line with the check
// field that makes it agree. Records come in blocks of four of one
// instrument: two establishments' pair of patients with a CNS, then (from
// the variants with a CPF, 202404) a pair of patients known by their CPF
// only, of one establishment and start date. The same options give the
// same bytes.
//
// The file is streamed under a temporary name beside its target and put
// in place whole at the end; a run cut short leaves the old file or none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "import_file_basis.h"
#include "raas_file_faults.h"

namespace kav::kavfix {

inline constexpr int kMaxRaasFileLines = 99;
inline constexpr uint64_t kMaxRaasFileRecords = 2000000;

struct RaasFileOptions {
  std::string output;           // the file; "" for IMPORTA/AA<name>.<month> of the folder
  std::string name = "KAVFIX";  // what the operator types after "AA"
  std::string competence;       // of the header and the records; "" for the open one
  uint64_t records = 1000;
  int max_lines = 10;  // record i has 1 + i mod max_lines procedure lines
  uint64_t seed = 2026;
  RaasFileFaultShares faults;
};

// A record as written: its key's parts and its fault.
struct RaasFileRecord {
  std::string instrument;  // "AD " or "PSI"
  std::string cnes, cns, cpf, start;
  RaasFileFault fault = RaasFileFault::kNone;
  int lines = 0;  // procedure lines written
};

struct RaasFileReport {
  std::string path, competence;
  uint64_t lines = 0;  // after the header
  int control = 0;
  std::vector<RaasFileRecord> records;  // in file order, a repeat once
};

using RaasFileProgress = std::function<void(uint64_t records, uint64_t total)>;

// Writes the file `options` ask for the installation `dir`, holding its
// folder lock while it reads the tables. Refused (Invalid) before anything
// is written when `dir` is no installation or the options do not fit.
Status write_raas_file(const std::string& dir, const RaasFileOptions& options,
                       const RaasFileProgress& progress, RaasFileReport* report);

// Writes the file `options` ask (`output` given) from `basis` instead of an
// installation's tables.
Status write_raas_file_from(const ImportFileBasis& basis, const RaasFileOptions& options,
                            RaasFileReport* report);

}  // namespace kav::kavfix
