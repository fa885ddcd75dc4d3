// Times the registry import's check and load of a kit as kav32 runs them,
// against TESTE_ARQUIVO_CNES alone over the same files (the floor). One
// measure per process:
//   cnes_import_bench floor|whole|check|load|backup PROGRAM_FOLDER
// prints "seconds lines peak_kb": the time, the lines of the kit files and
// the peak resident memory of the process. The program folder holds an
// installation whose movement is the kit's competence, the kit in
// TXTCNES/<competence>, and cadcheck.so beside this program.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/file_resolver.h"
#include "common/bench_process.h"
#include "platform/cadcheck_loader.h"
#include "registry/cnes_import/cnes_import_run.h"
#include "registry/cnes_import/cnes_kit_backup.h"
#include "registry/cnes_import/cnes_kit_check.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/cnes_work_tables.h"
#include "store/fields.h"

namespace {

using kav::CnesImportRun;

bool floor(const CnesImportRun& run, const kav::CadcheckLibrary& library) {
  for (const std::string& name : kav::kit_check_files(run.competence)) {
    int32_t result = 0;
    if (!library.TestKitFile(kav::resolve_or_same(run.folder + "/" + name), &result).ok() ||
        result != 1) {
      std::fprintf(stderr, "cnes_import_bench: %s nao passou\n", name.c_str());
      return false;
    }
  }
  return true;
}

bool check(CnesImportRun* run, const kav::CadcheckLibrary& library) {
  return kav::check_kit(run->folder, run->competence, library, &run->CHEADER);
}

bool load(const CnesImportRun& run) {
  return kav::CRIA_TABELAS_TEMPORARIAS(run, "TXTCNES/" + run.competence) == kav::KitLoad::kLoaded;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: cnes_import_bench floor|whole|check|load|backup PASTA\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string program = std::filesystem::absolute(argv[2]).string();
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  kav::bench::ScriptStore store(program);
  if (!store.ok()) return 1;

  CnesImportRun run;
  run.competence = kav::control_field("CTR", "CTR_MVM");
  run.folder = program + "/TXTCNES/" + run.competence;
  const kav::CadcheckLibrary library(bin);
  const uint64_t lines = kav::bench::kit_lines(run);

  const auto start = std::chrono::steady_clock::now();
  bool ok = false;
  if (mode == "floor") ok = floor(run, library);
  if (mode == "check") ok = check(&run, library);
  if (mode == "load") ok = load(run);
  if (mode == "whole") ok = check(&run, library) && load(run);
  if (mode == "backup") ok = kav::REALIZA_BKP_TXT_CNES(run.folder, run.competence);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  store.Close();
  if (!ok) {
    std::fprintf(stderr, "cnes_import_bench %s falhou\n", mode.c_str());
    return 1;
  }
  std::printf("%.6f %llu %ld\n", took.count(), static_cast<unsigned long long>(lines),
              kav::bench::peak_kb());
  return 0;
}
