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
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/file_resolver.h"
#include "platform/cadcheck_loader.h"
#include "platform/script_console.h"
#include "registry/cnes_import_run.h"
#include "registry/cnes_kit_check.h"
#include "registry/cnes_kit_layouts.h"
#include "registry/cnes_work_tables.h"
#include "registry/registry_derivation.h"
#include "shell/shell_state.h"
#include "store/fields.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"

namespace {

using Clock = std::chrono::steady_clock;

uint64_t kit_lines(const kav::CnesImportRun& run) {
  uint64_t lines = 0;
  for (const std::string& name : kav::kit_check_files(run.competence)) {
    std::ifstream in(kav::resolve_or_same(run.folder + "/" + name), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) ++lines;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: registry_derivation_bench load|full PASTA\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string program = std::filesystem::absolute(argv[2]).string();
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  std::unique_ptr<kav::ScriptConsole> console;
  if (!kav::ScriptConsole::create("", {}, &console).ok()) return 1;
  kav::attach_console(console.get());
  kav::RecordingStoreUi ui;
  kav::StoreContext ctx;
  ctx.folder = program;
  ctx.ui = &ui;
  kav::Store store(ctx);
  kav::install_store(&store);

  kav::CnesImportRun run;
  run.competence = kav::control_field("CTR", "CTR_MVM");
  run.folder = program + "/TXTCNES/" + run.competence;
  const kav::CadcheckLibrary library(bin);
  const uint64_t lines = kit_lines(run);

  const Clock::time_point start = Clock::now();
  bool ok = kav::check_kit(run.folder, run.competence, library, &run.CHEADER) &&
            kav::CRIA_TABELAS_TEMPORARIAS(run, "TXTCNES/" + run.competence) ==
                kav::KitLoad::kLoaded;
  const Clock::time_point loaded = Clock::now();
  if (ok && mode == "full") ok = kav::derive_registry(run);
  const Clock::time_point end = Clock::now();
  (void)store.workspace().CloseAll();
  kav::install_store(nullptr);
  if (!ok || (mode != "load" && mode != "full")) {
    std::fprintf(stderr, "registry_derivation_bench %s falhou\n", mode.c_str());
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const std::chrono::duration<double> whole = end - start, derivation = end - loaded;
  std::printf("%.6f %.6f %llu %ld\n", whole.count(), derivation.count(),
              static_cast<unsigned long long>(lines), usage.ru_maxrss);
  return 0;
}
