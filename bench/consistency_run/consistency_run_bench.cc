// Times the whole consistency run (every instrument, every establishment)
// step by step as it announces them, then its occurrence report written
// to its file, against the floor: the same steps walking the same tables
// in the same orders, reading every row and writing each production row's
// flags back unchanged. The reports the run offers within it (the quotas,
// the sex advisories) are left out. The value table is first reconciled
// with the catalogue, as the closing run does before the consistency run.
// The run and the floor are each a child process of its own, so that each
// peak resident memory is its own; the floor walks the tables the run
// left, so that it reads the rows the run kept.
//
//   consistency_run_bench DIR
//     DIR is a state installation (kavfix state) with its production
//     (kavfix production).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/bench_process.h"
#include "../common/grouped.h"
#include "consistency/register/r0350_occurrence_report.h"
#include "consistency/run/consistency_run.h"
#include "consistency/run/progress_lines.h"
#include "floor_walks.h"
#include "intake/validators/competence_dates.h"
#include "registry/reference/s00vpapa_value_table.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/store_bridge.h"
#include "store/fields.h"

namespace {

using Clock = std::chrono::steady_clock;
using kav::bench::grouped;

constexpr const char* kStart = "start: tables opened, FOR_TMP blanked, register made";
constexpr const char* kReport = "R0350 written to its file";

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int fail(const std::string& what) {
  std::fprintf(stderr, "consistency_run_bench: %s\n", what.c_str());
  return 1;
}

// The steps of a child in the order they ran, with the child's peak
// memory when each ended:
// "S\tseconds\trows\trecords\tflagged records\tpeak KB\ttitle".
void print_step(const std::string& title, const kav::bench::FloorStep& s) {
  std::printf("S\t%.3f\t%llu\t%llu\t%llu\t%ld\t%s\n", s.seconds, (unsigned long long)s.rows,
              (unsigned long long)s.records, (unsigned long long)s.flagged, kav::bench::peak_kb(),
              title.c_str());
}

// Times the steps a run announces: each lasts until the next begins.
class StepClock {
 public:
  void Begin(const std::string& title) {
    End();
    title_ = title;
    start_ = Clock::now();
  }
  void End() {
    if (!title_.empty()) print_step(title_, {seconds_since(start_), 0, 0, 0});
    title_.clear();
  }

 private:
  std::string title_;
  Clock::time_point start_;
};

// The occurrence report's file in the folder: its bytes and lines.
bool report_file(uint64_t* bytes, uint64_t* lines) {
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (e.path().filename().string().rfind("R0350.", 0) != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) ++*lines;
    *bytes = e.file_size();
    return true;
  }
  return false;
}

// The store of the folder as the closing run has it: no dialog waits.
void unattended() {
  kav::shell().LCREDAUTO = true;
  kav::shell().header_data = [] { return kav::header_data_from_store(kav::store()); };
}

// The value table reconciled with the catalogue, as the closing run does
// before the consistency run: a value row for every procedure.
int values_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  unattended();
  if (kav::S00VPAPA() != kav::Reconciliation::kDone) return fail("tabela de valores");
  folder.Close();
  return 0;
}

int run_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  unattended();
  kav::ProgressLines lines;
  StepClock clock;
  kav::RunHooks hooks;
  hooks.step = [&](const std::string& title) {
    clock.Begin(title);
    lines.Step(title);
  };
  hooks.progress = [&](uint64_t done, uint64_t total, const std::string& record) {
    lines.Advance(done, total, record);
  };
  hooks.notice = [](const std::string& text) { kav::MENSAGEM(kav::ESPERE, text); };
  kav::RunOutcome outcome;
  clock.Begin(kStart);
  const kav::Status st = kav::run_consistency(kav::RunChoice(), hooks, &outcome);
  clock.End();
  if (!st.ok()) return fail("consistencia: " + st.message());
  clock.Begin(kReport);
  const kav::RunReport report = kav::print_occurrence_report({'T', false, ""});
  clock.End();
  uint64_t bytes = 0, report_lines = 0;
  if (outcome.findings > 0 &&
      (report != kav::RunReport::kPrinted || !report_file(&bytes, &report_lines))) {
    for (const std::string& m : kav::shell().AMENSAGENS) std::fprintf(stderr, "%s\n", m.c_str());
    return fail("R0350 nao foi gravado");
  }
  std::printf("E\t%llu\t%d\t%s\t%llu\t%llu\t%ld\n", (unsigned long long)outcome.findings,
              outcome.grave ? 1 : 0, kav::control_field("CTR", "CTR_CONS").c_str(),
              (unsigned long long)bytes, (unsigned long long)report_lines, kav::bench::peak_kb());
  folder.Close();
  return 0;
}

int floor_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  kav::refresh_current_competence();
  if (!kav::bench::walk_floor(std::string(kav::current_competence()), print_step))
    return fail("piso");
  std::printf("E\t0\t0\t-\t0\t0\t%ld\n", kav::bench::peak_kb());
  folder.Close();
  return 0;
}

struct StepTime {
  std::string title;
  double seconds = 0;
  uint64_t rows = 0, records = 0, flagged = 0;
  long peak_kb = 0;
};

struct Measure {
  bool ok = false;
  std::vector<StepTime> steps;
  unsigned long long findings = 0, report_bytes = 0, report_lines = 0;
  int grave = 0;
  std::string ctr_cons;
  long peak_kb = 0;
};

Measure run_child(const char* step) {
  Measure m;
  std::string out;
  if (!kav::bench::run_self({"--step", step}, &out)) return m;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    std::getline(fields, kind, '\t');
    if (kind == "S") {
      StepTime s;
      fields >> s.seconds >> s.rows >> s.records >> s.flagged >> s.peak_kb;
      fields.get();
      std::getline(fields, s.title);
      m.steps.push_back(s);
    } else if (kind == "E") {
      fields >> m.findings >> m.grave >> m.ctr_cons >> m.report_bytes >> m.report_lines >>
          m.peak_kb;
      m.ok = !fields.fail();
    }
  }
  return m;
}

// The phase a step belongs to: "1" for "FASE 1c/8 - ...", "" for others.
std::string phase_of(const std::string& title) {
  if (title.rfind("FASE ", 0) != 0 || title.size() < 6) return "";
  return title.substr(5, 1);
}

struct Sum {
  double seconds = 0;
  uint64_t rows = 0;
  long peak_kb = 0;
  bool any = false;
};

Sum sum_of(const std::vector<StepTime>& steps, const std::string& phase, const std::string& title) {
  Sum s;
  for (const StepTime& t : steps)
    if (phase.empty() ? t.title == title : phase_of(t.title) == phase) {
      s.seconds += t.seconds;
      s.rows += t.rows;
      s.peak_kb = std::max(s.peak_kb, t.peak_kb);
      s.any = true;
    }
  return s;
}

std::string fixed(double v, int decimals) {
  char b[32];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

void print_row(const std::string& label, uint64_t rows, const Sum& floor, const Sum& run) {
  const std::string r = rows ? grouped(rows) : "";
  const std::string f = floor.any ? fixed(floor.seconds, 3) : "";
  const std::string rate =
      rows && run.seconds > 0 ? grouped(uint64_t(double(rows) / run.seconds)) : "";
  const std::string ratio =
      floor.any && floor.seconds > 0 ? fixed(run.seconds / floor.seconds, 2) : "";
  std::printf("| %s | %s | %s | %.3f | %s | %s | %.0f |\n", label.c_str(), r.c_str(), f.c_str(),
              run.seconds, rate.c_str(), ratio.c_str(), run.peak_kb / 1024.0);
}

void print_table(const Measure& floor, const Measure& run) {
  std::printf("| phase | rows | floor s | run s | rows/s | ratio | run peak MB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  print_row(kStart, 0, {}, sum_of(run.steps, "", kStart));
  std::string shown;
  for (const StepTime& t : run.steps) {
    const std::string phase = phase_of(t.title);
    if (phase.empty()) continue;
    if (phase != shown) {
      shown = phase;
      const Sum f = sum_of(floor.steps, phase, ""), r = sum_of(run.steps, phase, "");
      print_row("**phase " + phase + "**", f.rows, f, r);
    }
    const Sum f = sum_of(floor.steps, "", t.title);
    print_row("&nbsp;&nbsp;" + t.title, f.rows, f, sum_of(run.steps, "", t.title));
  }
  print_row(kReport, run.report_lines, {}, sum_of(run.steps, "", kReport));
  Sum all_run, all_floor;
  for (const StepTime& t : run.steps) {
    all_run.seconds += t.seconds;
    all_run.peak_kb = std::max(all_run.peak_kb, t.peak_kb);
  }
  for (const StepTime& t : floor.steps) {
    all_floor.seconds += t.seconds;
    all_floor.rows += t.rows;
  }
  all_floor.any = true;
  print_row("**total**", all_floor.rows, all_floor, all_run);
  std::printf("\nfindings written (rows of CONSISTE): %s; grave: %s; CTR_CONS: %s\n",
              grouped(run.findings).c_str(), run.grave ? "yes" : "no", run.ctr_cons.c_str());
  std::printf("records with a finding (a flag set on the record or one of its rows):");
  const char* instruments[][2] = {{"2", "APACs"}, {"3", "BPA-C"}, {"4", "BPA-I"}, {"8", "RAAS"}};
  for (const auto& [phase, name] : instruments) {
    uint64_t records = 0, flagged = 0;
    for (const StepTime& t : floor.steps) {
      if (phase_of(t.title) != phase) continue;
      records += t.records;
      flagged += t.flagged;
    }
    std::printf("%s %s %s of %s (%.1f%%)", phase == instruments[0][0] ? "" : ";", name,
                grouped(flagged).c_str(), grouped(records).c_str(),
                records ? 100.0 * double(flagged) / double(records) : 0.0);
  }
  std::printf("\n");
  std::printf("R0350: %llu lines, %llu bytes\n", run.report_lines, run.report_bytes);
  std::printf("peak MB: run %.0f, floor %.0f\n", run.peak_kb / 1024.0, floor.peak_kb / 1024.0);
  const double ratio = all_floor.seconds > 0 ? all_run.seconds / all_floor.seconds : 0;
  std::printf("targets: run %.1f s < 180 s %s; %.2fx the floor <= 12 %s; %.0f MB < 512 %s\n",
              all_run.seconds, all_run.seconds < 180 ? "met" : "NOT MET", ratio,
              ratio <= 12 ? "met" : "NOT MET", run.peak_kb / 1024.0,
              run.peak_kb < 512 * 1024 ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--step") {
    const std::string step = argv[2];
    return step == "values" ? values_step() : step == "floor" ? floor_step() : run_step();
  }
  if (argc != 2) {
    std::fprintf(stderr, "uso: consistency_run_bench PASTA\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  std::string out;
  if (!kav::bench::run_self({"--step", "values"}, &out)) return fail("tabela de valores");
  const Measure run = run_child("run");
  if (!run.ok) return fail("medida da consistencia");
  const Measure floor = run_child("floor");
  if (!floor.ok) return fail("medida do piso");
  print_table(floor, run);
  return 0;
}
