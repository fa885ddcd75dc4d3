// Times the budget import of a large budget file against the floor: the
// same file read and unscrambled record by record, checked, and nothing
// written. Each run is a child process of its own, so that its peak
// resident memory and its processor time (all its threads) are its own.
//
//   budget_import_bench DIR ESTABLISHMENTS PROCEDURES [RUNS]
//     DIR is an installation (kavfix install); the establishments and
//     procedures are added to S_UPS and S_PA and the budget file and its
//     values file written to DIR/IMPORTA, then the floor and the import
//     run alternately, the budget and value tables emptied before each
//     import. For information each run also imports the same file again
//     over the budget a first import left: every row is replaced.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "budget/budget_file.h"
#include "budget/s0206_budget_import.h"
#include "budget_files.h"
#include "platform/script_console.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/store_bridge.h"
#include "store/fields.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompetence = "202611";
// The import's keys: the folder offered, the file marked, F5, the critique
// to its file, the closing message.
constexpr const char* kKeys = "<CTRL+Y>IMPORTA<ENTER><ENTER><F5>R<ENTER> ";
const char* const kSaved[] = {"S_IPU.DBF", "S_IPU01.NTX", "S_IPU02.NTX", "S_VPA.DBF", "S_VPA01.NTX"};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool fail(const std::string& what) {
  std::fprintf(stderr, "budget_import_bench: %s\n", what.c_str());
  return false;
}

// The store of the folder (the working directory), installed.
struct Folder {
  std::unique_ptr<kav::Store> store;
  explicit Folder(kav::StoreUi* ui) {
    kav::StoreContext ctx;
    ctx.folder = ".";
    ctx.ui = ui;
    store = std::make_unique<kav::Store>(ctx);
    kav::install_store(store.get());
  }
};

bool append_rows(kav::Store& store, const char* alias,
                 const std::vector<std::vector<std::pair<const char*, std::string>>>& rows) {
  if (!store.USAR(alias)) return fail(std::string("tabela ") + alias);
  kav::xbase::Table* t = store.table(alias);
  for (const auto& row : rows) {
    if (!t->Append().ok()) return fail("append");
    for (const auto& [field, value] : row)
      if (!kav::put_value(*t, field, value).ok()) return fail(field);
  }
  return t->Flush().ok();
}

// Establishments, procedures, the files, and a copy of the empty budget
// and value tables.
bool prepare(int establishments, int procedures) {
  kav::kavfix::BudgetFilesSpec spec;
  spec.competence = kCompetence;
  spec.establishments = kav::kavfix::synthetic_establishments(establishments);
  spec.procedures = kav::kavfix::synthetic_procedures(procedures);
  {
    kav::RecordingStoreUi ui;
    Folder folder(&ui);
    std::vector<std::vector<std::pair<const char*, std::string>>> ups, pa;
    for (const std::string& e : spec.establishments)
      ups.push_back({{"UPS_ID", e}, {"UPS_IN_ATV", "A"}, {"UPS_RZSC", "UNIDADE " + e}});
    for (const auto& p : spec.procedures)
      pa.push_back({{"PA_CMP", kCompetence}, {"PA_ID", p.code}, {"PA_TOTAL", "10.00"}, {"PA_CTF", "06"}});
    if (!append_rows(*folder.store, "UPS", ups) || !append_rows(*folder.store, "PA", pa) ||
        !folder.store->USAR("FECHANDO"))
      return fail("tabelas");
  }
  const kav::Status st = kav::kavfix::write_budget_files("IMPORTA", spec);
  if (!st.ok()) return fail(st.message());
  fs::create_directories("pristine");
  for (const char* f : kSaved) fs::copy_file(f, fs::path("pristine") / f, fs::copy_options::overwrite_existing);
  return true;
}

// Reads every record; prints the seconds and the records read.
int floor_step() {
  const auto start = std::chrono::steady_clock::now();
  kav::BudgetFileReader reader(kav::budget_scrambling(kCompetence));
  if (!reader.Open("IMPORTA/ORCAMENTO.IMP").ok()) return fail("abertura"), 1;
  bool budget = false;
  std::string version, record;
  if (!reader.ReadHeader(&budget, &version).ok() || !budget) return fail("cabecalho"), 1;
  uint64_t records = 0, sum = 0;
  for (;;) {
    kav::BudgetFileReader::Next next;
    if (!reader.Read(&next, &record).ok()) return fail("leitura"), 1;
    if (next == kav::BudgetFileReader::Next::kEnd) break;
    if (next != kav::BudgetFileReader::Next::kRecord) return fail("checagem"), 1;
    ++records;
    sum += uint64_t(record[24]);  // keeps the record in use
  }
  std::printf("%.3f %llu %llu\n", seconds_since(start), (unsigned long long)records,
              (unsigned long long)sum);
  return 0;
}

// The import screen on a script console over the tables saved in `from`;
// prints the seconds and the rows of the budget table.
int import_step(const char* from) {
  for (const char* f : kSaved) fs::copy_file(fs::path(from) / f, f, fs::copy_options::overwrite_existing);
  kav::ToolkitStoreUi ui;  // the messages go to the console
  Folder folder(&ui);
  std::unique_ptr<kav::ScriptConsole> console;
  if (!kav::ScriptConsole::create(kKeys, {}, &console).ok()) return fail("teclas"), 1;
  kav::attach_console(console.get());
  kav::shell().header_data = [] { return kav::header_data_from_store(kav::store()); };
  const auto start = std::chrono::steady_clock::now();
  if (!kav::S0206()) return fail("importacao"), 1;
  const double seconds = seconds_since(start);
  folder.store->USAR("IPU");
  std::printf("%.3f %u\n", seconds, folder.store->table("IPU")->record_count());
  folder.store->USAR("FECHANDO");
  return 0;
}

struct Measure {
  bool ok = false;
  double seconds = 0, cpu = 0, peak_mb = 0;
  std::string out;
};

Measure run_child(const char* step) {
  Measure m;
  int fds[2];
  if (pipe(fds) != 0) return m;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl("/proc/self/exe", "budget_import_bench", "--step", step, (char*)nullptr);
    _exit(127);
  }
  close(fds[1]);
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) m.out.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(m.out.c_str(), "%lf", &m.seconds) == 1;
  m.peak_mb = double(ru.ru_maxrss) / 1024.0;
  m.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
          double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  return m;
}

// The tables a first import left, for the import again.
void save_imported() {
  fs::create_directories("imported");
  for (const char* f : kSaved) fs::copy_file(f, fs::path("imported") / f, fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--step") {
    const std::string step = argv[2];
    if (step == "floor") return floor_step();
    return import_step(step == "again" ? "imported" : "pristine");
  }
  if (argc < 4) {
    std::fprintf(stderr, "uso: budget_import_bench PASTA ESTABELECIMENTOS PROCEDIMENTOS [EXECUCOES]\n");
    return 2;
  }
  fs::current_path(argv[1]);
  const int runs = argc > 4 ? std::stoi(argv[4]) : 3;
  if (!prepare(std::stoi(argv[2]), std::stoi(argv[3]))) return 1;
  std::printf("| run | floor (s) | floor MB | import (s) | import CPU (s) | import MB | ratio | rows of S_IPU |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
  double best_floor = 0, best_import = 0;
  for (int r = 1; r <= runs; ++r) {
    const Measure f = run_child("floor");
    const Measure i = run_child("import");
    if (!f.ok || !i.ok) return fail("uma execucao falhou"), 1;
    if (r == 1) save_imported();
    unsigned rows = 0;
    std::sscanf(i.out.c_str(), "%*f %u", &rows);
    std::printf("| %d | %.3f | %.1f | %.3f | %.3f | %.1f | %.2f | %u |\n", r, f.seconds, f.peak_mb,
                i.seconds, i.cpu, i.peak_mb, i.seconds / f.seconds, rows);
    std::fflush(stdout);
    best_floor = r == 1 ? f.seconds : std::min(best_floor, f.seconds);
    best_import = r == 1 ? i.seconds : std::min(best_import, i.seconds);
  }
  std::printf("best: floor %.3f s, import %.3f s, ratio %.2f\n", best_floor, best_import,
              best_import / best_floor);
  // After the runs, so that their writing does not weigh on them.
  for (int r = 1; r <= runs; ++r) {
    const Measure a = run_child("again");
    if (!a.ok) return fail("uma execucao falhou"), 1;
    std::printf("again %d: %.3f s, CPU %.3f s, %.1f MB\n", r, a.seconds, a.cpu, a.peak_mb);
  }
  return 0;
}
