// Times the registry import from the checks of the kit to the replaced
// registry, against the checks and load alone (the reference). One
// measure per process:
//   registry_derivation_bench load|full PROGRAM_FOLDER
// prints "seconds derivation_seconds lines peak_kb": the time of the
// whole, the part of it after the load (0 for load), the lines of the kit
// files and the peak resident memory of the process. The program folder
// holds an installation whose movement is the kit's competence, the kit
// and profterc.txt in TXTCNES/<competence>, and cadcheck.so beside this
// program.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/bench_process.h"
#include "platform/cadcheck_loader.h"
#include "registry/cnes_import/cnes_import_run.h"
#include "registry/cnes_import/cnes_kit_check.h"
#include "registry/cnes_import/cnes_work_tables.h"
#include "registry/derivation/registry_derivation.h"
#include "store/fields.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: registry_derivation_bench load|full PASTA\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string program = std::filesystem::absolute(argv[2]).string();
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  kav::bench::ScriptStore store(program);
  if (!store.ok()) return 1;

  kav::CnesImportRun run;
  run.competence = kav::control_field("CTR", "CTR_MVM");
  run.folder = program + "/TXTCNES/" + run.competence;
  const kav::CadcheckLibrary library(bin);
  const uint64_t lines = kav::bench::kit_lines(run);

  const Clock::time_point start = Clock::now();
  bool ok = kav::check_kit(run.folder, run.competence, library, &run.CHEADER) &&
            kav::CRIA_TABELAS_TEMPORARIAS(run, "TXTCNES/" + run.competence) ==
                kav::KitLoad::kLoaded;
  const Clock::time_point loaded = Clock::now();
  if (ok && mode == "full") ok = kav::derive_registry(run);
  const Clock::time_point end = Clock::now();
  store.Close();
  if (!ok || (mode != "load" && mode != "full")) {
    std::fprintf(stderr, "registry_derivation_bench %s falhou\n", mode.c_str());
    return 1;
  }
  const std::chrono::duration<double> whole = end - start, derivation = end - loaded;
  std::printf("%.6f %.6f %llu %ld\n", whole.count(), derivation.count(),
              static_cast<unsigned long long>(lines), kav::bench::peak_kb());
  return 0;
}
