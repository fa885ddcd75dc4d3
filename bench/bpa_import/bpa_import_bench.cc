// Times the BPA import end to end: the real kav32 importing a BPA file of
// a state through its screens, into production tables that already hold
// lines of other batches, against two floors taken in the same run: the
// file's loading alone (parsing and staging in the import's two orders),
// and the loading with every line appended to PRD and BPI, indexes
// attached, as one batch, checking nothing. Each measure is a process of
// its own, so that its peak resident memory is its own.
//
//   bpa_import_bench --prepare DIR NAME
//     moves the sheets and batch of DIR/IMPORTA/PA<NAME>.* (kavfix bpa)
//     away from the lines DIR's tables hold (kavfix production).
//   bpa_import_bench DIR COPY NAME
//     measures; the import runs on DIR, the floors on COPY (a copy of DIR).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../common/bench_process.h"
#include "../common/import_results.h"
#include "../common/kav32_session.h"
#include "intake/bpa_import/bpa_stage.h"
#include "intake/bpa_import/bpa_writing.h"
#include "prepared_file.h"
#include "store/append_batch.h"
#include "xbase/table.h"

namespace fs = std::filesystem;

namespace {

using kav::bench::import_file;
using kav::bench::rate;
using kav::bench::read_all;
using kav::bench::records;
using kav::bench::seconds_since;
using kav::bench::total;

// The import of the file named NAME in the import folder: the notice of
// the start, then from the main menu Produção, IMPORTAÇÃO DE BPA, the
// folder offered, the name, the month's extension, the control field; the
// notice of rejections, the occurrence report to its file, the
// confirmation notice, yes; the totals to their file, no situation
// reports, the two closing notices; the submenu closed and Saída.
std::string import_keys(const std::string& name) {
  return " <RIGHT><RIGHT><ENTER><DOWN><DOWN><ENTER><ENTER>" + name +
         "<ENTER><ENTER><ENTER> R<ENTER> S R<ENTER>N  <ESC><LEFT><LEFT><LEFT><ENTER>";
}
// Logging in and leaving at once: what a session costs without the import.
const char* const kLeave = " <LEFT><ENTER>";

// Rejected lines: two per cent of the file, within these bounds.
constexpr double kLeastRejected = 0.015, kMostRejected = 0.025;

int fail(const std::string& what) {
  std::fprintf(stderr, "bpa_import_bench: %s\n", what.c_str());
  return 1;
}

// Floor: the loading alone.
int parse_step(const std::string& path) {
  kav::BpaHeader h;
  if (!kav::bench::read_bpa_header(path, &h)) return fail("cabecalho");
  kav::BpaStage stage(h, std::string(h.competence()), path + ".stage");
  const auto start = std::chrono::steady_clock::now();
  const kav::Status st = stage.Load(path, nullptr);
  const double s = seconds_since(start);
  if (!st.ok()) return fail("carga: " + st.message());
  std::printf("%.3f %llu %ld\n", s, (unsigned long long)stage.lines(), kav::bench::peak_kb());
  return 0;
}

// Floor: the loading, then every line appended to PRD and BPI as one batch.
int write_step(const std::string& folder, const std::string& path) {
  kav::BpaHeader h;
  if (!kav::bench::read_bpa_header(path, &h)) return fail("cabecalho");
  fs::current_path(folder);
  kav::bench::ScriptStore open(".");
  if (!open.ok()) return fail("console");
  kav::Store& store = open.store();
  if (!store.USAR("PRD") || !store.USAR("BPI")) return fail("PRD e BPI");
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<kav::AppendBatch> batch;
  kav::Status st = kav::AppendBatch::Begin(store, {"PRD", "BPI"}, &batch);
  kav::BpaStage stage(h, std::string(h.competence()), store.path("S_PRDL"));
  const auto load = std::chrono::steady_clock::now();
  if (st.ok()) st = stage.Load(path, nullptr);
  const double loaded = seconds_since(load);
  if (st.ok()) st = kav::append_bpa_copies(&stage, store.table("PRD"), store.table("BPI"));
  if (st.ok()) st = batch->Commit();
  const double s = seconds_since(start);
  if (!st.ok()) return fail("gravacao: " + st.message());
  std::printf("%.3f %.3f %llu %ld\n", s, loaded, (unsigned long long)stage.lines(),
              kav::bench::peak_kb());
  open.Close();
  return 0;
}

int prepare(const std::string& folder, const std::string& name) {
  const std::string path = import_file(folder, "PA" + name);
  if (path.empty()) return fail("sem arquivo PA" + name + " em " + folder + "/IMPORTA");
  kav::bench::PreparedFile p;
  fs::current_path(folder);
  const kav::Status st = kav::bench::prepare_bpa_file(".", path, &p);
  if (!st.ok()) return fail("preparo: " + st.message());
  std::printf("%s: %llu linhas, folhas + %d, remessa %s", path.c_str(), (unsigned long long)p.lines,
              p.sheet_offset, p.batch.c_str());
  if (!p.moved_batch.empty())
    std::printf(" (%llu linhas gravadas dela passaram a %s)", (unsigned long long)p.relabelled,
                p.moved_batch.c_str());
  std::printf("\n");
  return 0;
}

int measure(const std::string& folder, const std::string& copy, const std::string& name) {
  const std::string file = import_file(folder, "PA" + name),
                    copied = import_file(copy, "PA" + name);
  if (file.empty() || copied.empty()) return fail("sem arquivo PA" + name);
  std::string out;
  double parse_s = 0;
  unsigned long long lines = 0, write_lines = 0;
  long parse_kb = 0, write_kb = 0;
  if (!kav::bench::run_self({"--step", "parse", copied}, &out) ||
      std::sscanf(out.c_str(), "%lf %llu %ld", &parse_s, &lines, &parse_kb) != 3)
    return fail("piso da carga");
  out.clear();
  double write_s = 0, write_load_s = 0;
  if (!kav::bench::run_self({"--step", "write", copy, copied}, &out) ||
      std::sscanf(out.c_str(), "%lf %lf %llu %ld", &write_s, &write_load_s, &write_lines,
                  &write_kb) != 4 ||
      write_lines != lines)
    return fail("piso da gravacao");

  const std::string program = fs::read_symlink("/proc/self/exe").parent_path() / "kav32";
  const std::string work = folder + ".session";
  fs::create_directories(work);
  const uint64_t prd = records(folder + "/S_PRD.DBF"), bpi = records(folder + "/S_BPI.DBF");
  const kav::bench::Kav32Session idle =
      kav::bench::run_kav32(program, {"A", "K"}, folder, kLeave, work);
  if (idle.status != 0) return fail("kav32 sem importacao: status " + std::to_string(idle.status));
  const kav::bench::Kav32Session run =
      kav::bench::run_kav32(program, {"A", "K"}, folder, import_keys(name), work);
  if (run.status != 0 || run.dump.find("OPERACAO DE IMPORTACAO CONCLUIDA") == std::string::npos)
    return fail("kav32 nao concluiu a importacao (status " + std::to_string(run.status) +
                "); telas em " + work + "/dump.txt");

  // What the import says it did, against what the tables gained.
  const std::string report = read_all(folder + "/R0302" + fs::path(file).extension().string());
  const long long read = total(report, "BPA(s):"), with_error = total(report, "com Erro:"),
                  clean = total(report, "Sem Erro:"), rejected = total(report, "Rejeitados:");
  const uint64_t gained =
      records(folder + "/S_PRD.DBF") + records(folder + "/S_BPI.DBF") - prd - bpi;
  if (read != (long long)lines || with_error < 0 || clean < 0 || rejected < 0 ||
      uint64_t(with_error + clean) != gained || read - rejected != (long long)gained)
    return fail("totais da importacao nao conferem: lidas " + std::to_string(read) +
                ", rejeitadas " + std::to_string(rejected) + ", gravadas " +
                std::to_string(gained));
  const double share = double(rejected) / double(read);
  if (share < kLeastRejected || share > kMostRejected)
    return fail("rejeitadas " + std::to_string(rejected) + " de " + std::to_string(read) +
                ": longe de 2% (chaves do arquivo e das tabelas coincidem?)");

  std::printf("lines read %lld, rejected %lld (%.2f%%), written with error %lld, clean %lld\n",
              read, rejected, 100 * share, with_error, clean);
  std::printf("session without import: %.3f s, %.0f MB\n\n", idle.seconds, idle.peak_kb / 1024.0);
  std::printf("| measure | s | lines/s | end to end / it | MB |\n|---|---:|---:|---:|---:|\n");
  std::printf("| end to end (kav32) | %.3f | %.0f | | %.0f |\n", run.seconds,
              rate(lines, run.seconds), run.peak_kb / 1024.0);
  std::printf("| floor: loading | %.3f | %.0f | %.2f | %.0f |\n", parse_s, rate(lines, parse_s),
              run.seconds / parse_s, parse_kb / 1024.0);
  std::printf("| floor: loading and appending (loading %.3f) | %.3f | %.0f | %.2f | %.0f |\n",
              write_load_s, write_s, rate(lines, write_s), run.seconds / write_s,
              write_kb / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 3 && a[0] == "--step" && a[1] == "parse") return parse_step(a[2]);
  if (a.size() == 4 && a[0] == "--step" && a[1] == "write") return write_step(a[2], a[3]);
  if (a.size() == 3 && a[0] == "--prepare") return prepare(a[1], a[2]);
  if (a.size() == 3) return measure(a[0], a[1], a[2]);
  std::fprintf(stderr, "uso: bpa_import_bench --prepare PASTA NOME | PASTA COPIA NOME\n");
  return 2;
}
