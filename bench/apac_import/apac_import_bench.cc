// Times the APAC/RAAS import end to end: the real kav32 importing an APAC
// file and then a RAAS file of a state through its screens, against two
// floors of each taken in the same run: the file's loading alone (parsing
// and staging), and the loading with every record appended to APA and PAP
// (RAS and RAPA), indexes attached, as one batch, checking nothing. Each
// measure is a process of its own, so that its peak resident memory is
// its own.
//
//   apac_import_bench --prepare DIR
//     grants DIR the APAC number range kavfix apac draws from (CFA).
//   apac_import_bench DIR COPY APAC_NAME RAAS_NAME
//     measures; the imports run on DIR, the floors on COPY (a copy of DIR).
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
#include "intake/apac_file/apac_header.h"
#include "intake/apac_import/apac_stage.h"
#include "intake/apac_write/apac_writing.h"
#include "intake/apac_write/raas_writing.h"
#include "intake/raas_file/raas_header.h"
#include "intake/raas_import/raas_stage.h"
#include "store/append_batch.h"
#include "store/fields.h"
#include "xbase/table.h"

namespace fs = std::filesystem;

namespace {

using kav::bench::import_file;
using kav::bench::rate;
using kav::bench::read_all;
using kav::bench::records;
using kav::bench::seconds_since;
using kav::bench::total;

// From the main menu: Produção, IMPORTAÇÃO DE APAC/RAAS, the folder
// offered, the name after the prefix, the month's extension, mode 1
// (normal), the control field; then the notice of the verification, yes,
// the totals to their file, no situation reports, the two closing notices;
// the submenu closed and Saída. A file without occurrences has no
// occurrence report to send.
std::string import_keys(const std::string& name) {
  return " <RIGHT><RIGHT><ENTER><DOWN><DOWN><DOWN><ENTER><ENTER>" + name +
         "<ENTER><ENTER>1<ENTER><ENTER> SR<ENTER>N  <ESC><LEFT><LEFT><LEFT><ENTER>";
}
// Logging in and leaving at once: what a session costs without the import.
const char* const kLeave = " <LEFT><ENTER>";

int fail(const std::string& what) {
  std::fprintf(stderr, "apac_import_bench: %s\n", what.c_str());
  return 1;
}

std::string first_bytes(const std::string& path) {
  std::string bytes(kav::kApacHeaderBytes, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

// What every step needs: the folder's store, its open competence and its
// state, the file's header.
struct Step {
  explicit Step(const std::string& folder) : open(enter(folder)) {}
  static std::string enter(const std::string& folder) {
    fs::current_path(folder);
    return ".";
  }
  bool Start() {
    if (!open.ok()) return false;
    competence = kav::control_field("CTR", "CTR_MVM");
    unit = kav::control_field("SS", "SS_UFIBGE");
    return !competence.empty() && !unit.empty();
  }
  kav::bench::ScriptStore open;
  std::string competence, unit;
};

// Floors of the APAC file: the loading alone, or (`write`) the loading
// and every record appended to APA and PAP as one batch.
int apac_step(const std::string& folder, const std::string& path, bool write) {
  Step step(folder);
  kav::ApacFileHeader h;
  if (!step.Start() || !kav::recognise_apac_header(first_bytes(path), &h))
    return fail("pasta ou cabecalho");
  kav::Store& store = step.open.store();
  if (write && (!store.USAR("APA") || !store.USAR("PAP"))) return fail("APA e PAP");
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<kav::AppendBatch> batch;
  kav::Status st =
      write ? kav::AppendBatch::Begin(store, {"APA", "PAP"}, &batch) : kav::Status::Ok();
  kav::ApacStage stage(h, step.competence, step.unit, store.path("S_APAL"));
  if (st.ok()) st = stage.Load(path, nullptr);
  const double loaded = seconds_since(start);
  kav::ImportedRows rows;
  if (st.ok() && write)
    st = kav::append_apac_copies(&stage, h, step.competence, store.table("APA"), store.table("PAP"),
                                 &rows);
  if (st.ok() && write) st = batch->Commit();
  const double s = seconds_since(start);
  if (!st.ok()) return fail(st.message());
  std::printf("%.3f %.3f %llu %llu %llu %ld\n", s, loaded, (unsigned long long)stage.lines(),
              (unsigned long long)rows.headers, (unsigned long long)rows.rows,
              kav::bench::peak_kb());
  step.open.Close();
  return 0;
}

// Floors of the RAAS file, likewise into RAS and RAPA.
int raas_step(const std::string& folder, const std::string& path, bool write) {
  Step step(folder);
  kav::ApacFileHeader apac;
  kav::RaasHeader h;
  if (!step.Start() || !kav::recognise_apac_header(first_bytes(path), &apac) ||
      !kav::RaasHeader::recognise("01" + apac.content, &h))
    return fail("pasta ou cabecalho");
  kav::Store& store = step.open.store();
  if (write && (!store.USAR("RAS") || !store.USAR("RAPA"))) return fail("RAS e RAPA");
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<kav::AppendBatch> batch;
  kav::Status st =
      write ? kav::AppendBatch::Begin(store, {"RAS", "RAPA"}, &batch) : kav::Status::Ok();
  kav::RaasStage stage(h, store.path("S_RASL"));
  if (st.ok()) st = stage.Load(path, step.unit, nullptr);
  if (st.ok() && !stage.foreign_unit().empty()) st = kav::Status::Invalid("outra UF");
  const double loaded = seconds_since(start);
  kav::ImportedRows rows;
  if (st.ok() && write)
    st = kav::write_raas_rows(&stage, nullptr, h, step.competence, store.table("RAS"),
                              store.table("RAPA"), nullptr, &rows);
  if (st.ok() && write) st = batch->Commit();
  const double s = seconds_since(start);
  if (!st.ok()) return fail(st.message());
  uint64_t lines = 0;
  for (kav::RaasLineType t : {kav::RaasLineType::kHomeRecord, kav::RaasLineType::kHomeAction,
                              kav::RaasLineType::kPsiRecord, kav::RaasLineType::kPsiAction})
    lines += stage.count(t);
  std::printf("%.3f %.3f %llu %llu %llu %ld\n", s, loaded, (unsigned long long)lines,
              (unsigned long long)rows.headers, (unsigned long long)rows.rows,
              kav::bench::peak_kb());
  step.open.Close();
  return 0;
}

// The range of kavfix apac's numbers in the folder's state (unit, year of
// the open competence, kind 2, any sequence), valid in every competence.
int prepare(const std::string& folder) {
  Step step(folder);
  if (!step.Start()) return fail("pasta");
  kav::Store& store = step.open.store();
  if (!store.USAR("CFA")) return fail("CFA");
  kav::xbase::Table& cfa = *store.table("CFA");
  const std::string prefix = step.unit + step.competence.substr(2, 2) + "2";
  kav::Status st = cfa.Append();
  if (st.ok()) st = kav::put_value(cfa, "CFAINICIAL", prefix + "0000000");
  if (st.ok()) st = kav::put_value(cfa, "CFAFINAL", prefix + "9999999");
  if (st.ok()) st = kav::put_value(cfa, "CFAAMINI", "200001");
  if (st.ok()) st = kav::put_value(cfa, "CFAAMFIN", "209912");
  if (st.ok()) st = cfa.Flush();
  if (!st.ok()) return fail("CFA: " + st.message());
  std::printf("faixa de APAC %s0000000 a %s9999999\n", prefix.c_str(), prefix.c_str());
  step.open.Close();
  return 0;
}

// One file's instrument: its step names, tables and totals caption.
struct Instrument {
  const char* name;     // "APAC" or "RAAS"
  const char* step;     // "apac" or "raas"
  const char* prefix;   // of the file in IMPORTA
  const char* header;   // header table (APA, RAS)
  const char* rows;     // procedure-line table (PAP, RAPA)
  const char* caption;  // of the units read in the totals report
};
const Instrument kApac{"APAC", "apac", "AP", "S_APA.DBF", "S_PAP.DBF", "APAC(s):"};
const Instrument kRaas{"RAAS", "raas", "AA", "S_RAS.DBF", "S_RAPA.DBF", "FOLHA(s):"};

struct Floor {
  double s = 0, loaded = 0;
  unsigned long long lines = 0, headers = 0, rows = 0;
  long kb = 0;
};

bool take_floor(const Instrument& in, const char* kind, const std::string& copy,
                const std::string& file, Floor* f) {
  std::string out;
  return kav::bench::run_self({"--step", std::string(in.step) + "-" + kind, copy, file}, &out) &&
         std::sscanf(out.c_str(), "%lf %lf %llu %llu %llu %ld", &f->s, &f->loaded, &f->lines,
                     &f->headers, &f->rows, &f->kb) == 6;
}

int measure_one(const Instrument& in, const std::string& folder, const std::string& copy,
                const std::string& name) {
  const std::string file = import_file(folder, in.prefix + name),
                    copied = import_file(copy, in.prefix + name);
  if (file.empty() || copied.empty()) return fail(std::string("sem arquivo ") + in.prefix + name);
  Floor parse, write;
  if (!take_floor(in, "parse", copy, copied, &parse))
    return fail(std::string("piso da carga ") + in.name);
  if (!take_floor(in, "write", copy, copied, &write) || write.lines != parse.lines)
    return fail(std::string("piso da gravacao ") + in.name);

  const std::string program = fs::read_symlink("/proc/self/exe").parent_path() / "kav32";
  const std::string work = folder + ".session";
  fs::create_directories(work);
  const uint64_t headers = records(folder + "/" + in.header),
                 rows = records(folder + "/" + in.rows);
  const kav::bench::Kav32Session idle =
      kav::bench::run_kav32(program, {"A", "K"}, folder, kLeave, work);
  if (idle.status != 0) return fail("kav32 sem importacao: status " + std::to_string(idle.status));
  const kav::bench::Kav32Session run =
      kav::bench::run_kav32(program, {"A", "K"}, folder, import_keys(name), work);
  if (run.status != 0 || run.dump.find("OPERACAO DE IMPORTACAO CONCLUIDA") == std::string::npos)
    return fail(std::string("kav32 nao concluiu a importacao ") + in.name + " (status " +
                std::to_string(run.status) + "); telas em " + work + "/dump.txt");

  // What the import says it did, against what the tables gained and the
  // write floor appended: every record of the file, none rejected.
  const std::string report = read_all(folder + "/R0320" + fs::path(file).extension().string());
  const long long units = total(report, in.caption), rejected = total(report, "Rejeitados:");
  const uint64_t gained_headers = records(folder + "/" + in.header) - headers,
                 gained_rows = records(folder + "/" + in.rows) - rows;
  if (units != (long long)write.headers || rejected != 0 || gained_headers != write.headers ||
      gained_rows != write.rows)
    return fail(std::string(in.name) + ": totais nao conferem: lidas " + std::to_string(units) +
                ", rejeitadas " + std::to_string(rejected) + ", gravadas " +
                std::to_string(gained_headers) + " + " + std::to_string(gained_rows) + " (piso " +
                std::to_string(write.headers) + " + " + std::to_string(write.rows) + ")");

  std::printf(
      "\n%s: %llu records (%s), %llu lines read, %llu procedure rows written; session "
      "without import %.3f s\n\n",
      in.name, write.headers, in.header, parse.lines, write.rows, idle.seconds);
  std::printf(
      "| measure | s | %s/s | rows/s | end to end / it | MB |\n|---|---:|---:|---:|---:|---:|\n",
      in.name);
  std::printf("| end to end (kav32) | %.3f | %.0f | %.0f | | %.0f |\n", run.seconds,
              rate(write.headers, run.seconds), rate(write.rows, run.seconds),
              run.peak_kb / 1024.0);
  std::printf("| floor: loading | %.3f | %.0f | %.0f | %.2f | %.0f |\n", parse.s,
              rate(write.headers, parse.s), rate(write.rows, parse.s), run.seconds / parse.s,
              parse.kb / 1024.0);
  std::printf(
      "| floor: loading and appending (loading %.3f) | %.3f | %.0f | %.0f | %.2f | %.0f |\n",
      write.loaded, write.s, rate(write.headers, write.s), rate(write.rows, write.s),
      run.seconds / write.s, write.kb / 1024.0);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 4 && a[0] == "--step") {
    const bool write = a[1] == "apac-write" || a[1] == "raas-write";
    if (a[1] == "apac-parse" || a[1] == "apac-write") return apac_step(a[2], a[3], write);
    if (a[1] == "raas-parse" || a[1] == "raas-write") return raas_step(a[2], a[3], write);
  }
  if (a.size() == 2 && a[0] == "--prepare") return prepare(a[1]);
  if (a.size() == 4) {
    const int apac = measure_one(kApac, a[0], a[1], a[2]);
    return apac != 0 ? apac : measure_one(kRaas, a[0], a[1], a[3]);
  }
  std::fprintf(stderr,
               "uso: apac_import_bench --prepare PASTA | PASTA COPIA NOME_APAC NOME_RAAS\n");
  return 2;
}
