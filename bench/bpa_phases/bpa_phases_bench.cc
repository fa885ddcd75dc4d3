// Times the BPA phases of the consistency run (BPA-C, BPA-I and the
// per-patient maximum) over a state's production, against the floor: the
// walk of PRD and BPI in index order that reads each line, seeks its
// professional's UPSPRF row and rewrites its flags unchanged. Each measure
// is a child process of its own, so that its peak resident memory is its
// own.
//
//   bpa_phases_bench DIR
//     DIR is a state installation (kavfix state) with its production
//     (kavfix production).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../common/bench_process.h"
#include "consistency/bpa_rules/bpa_phases.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/register/occurrence_register.h"
#include "consistency/register/sex_advisory_table.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int fail(const std::string& what) {
  std::fprintf(stderr, "bpa_phases_bench: %s\n", what.c_str());
  return 1;
}

struct Flags {
  const char* alias;
  const char* index;  // the walk's order
  const char* prefix;  // of the field names
};

// One table's lines: read, professional sought, flags written back.
bool floor_walk(const Flags& f, uint64_t* lines) {
  static const kav::ReferenceIndex kProfessionals(
      "UPSPRF", "PRF_CMP+PRF_CNES+PRF_CBO+PRF_CNS+PRF_DTINI+PRF_DTFIM");
  const kav::ReferenceIndex order(f.alias, f.index);
  kav::xbase::Table* t = order.table();
  if (t == nullptr) return false;
  const std::string p = f.prefix;
  const int uid = t->field_index(p + "UID"), cmp = t->field_index(p + "CMP"),
            cbo = t->field_index(p + "CBO"), cns = t->field_index(p + "CNSMED");
  const char* flag_names[] = {"FLPA", "FLCBO", "FLIDA", "FLQT", "FLER"};
  kav::IndexScope walk(order);
  if (!t->GoTop().ok()) return false;
  for (; !t->eof(); walk.skip()) {
    ++*lines;
    kav::SearchKey key;
    key.add(t->raw(cmp)).add(t->raw(uid)).add(t->raw(cbo)).add(t->raw(cns));
    (void)kav::reference_has(kProfessionals, key.view());
    for (const char* name : flag_names) {
      const int i = t->field_index(p + name);
      if (i >= 0 && !t->put(i, std::string(t->raw(i))).ok()) return false;
    }
  }
  return t->Flush().ok();
}

int floor_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  const Flags tables[] = {{"PRD", "PRD_UID + PRD_CMP + PRD_FLH + PRD_PA", "PRD_"},
                          {"BPI", "BPI_UID + BPI_CMP + BPI_CNSMED + BPI_CBO + BPI_FLH + BPI_SEQ", "BPI_"}};
  for (const Flags& f : tables) {
    uint64_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    if (!floor_walk(f, &lines)) return fail(std::string("piso de ") + f.alias);
    std::printf("%.3f %llu ", seconds_since(start), (unsigned long long)lines);
  }
  std::printf("0 0 %ld\n", kav::bench::peak_kb());
  folder.Close();
  return 0;
}

int phases_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  kav::refresh_current_competence();
  const std::string open(kav::current_competence());
  // The run empties the per-patient rows before its APAC phase.
  kav::xbase::Table* rows = kav::open_reference("CNSQTD");
  if (rows == nullptr || !rows->Zap().ok()) return fail("CNSQTD");
  std::unique_ptr<kav::OccurrenceRegister> reg;
  if (!kav::OccurrenceRegister::Create(&reg).ok() || !kav::create_sex_advisory_table().ok())
    return fail("registro");
  kav::BpaPhase phase{open, "", reg.get(), nullptr};
  uint64_t prd = 0, bpi = 0;
  if (kav::xbase::Table* t = kav::open_reference("PRD")) prd = t->record_count();
  if (kav::xbase::Table* t = kav::open_reference("BPI")) bpi = t->record_count();
  auto start = std::chrono::steady_clock::now();
  if (!kav::bpa_c_phase(phase).ok()) return fail("fase 3");
  const double bpa_c = seconds_since(start);
  start = std::chrono::steady_clock::now();
  if (!kav::bpa_i_phase(phase).ok()) return fail("fase 4");
  const double bpa_i = seconds_since(start);
  const uint64_t patients = rows->record_count();
  start = std::chrono::steady_clock::now();
  if (!kav::patient_limits_phase({open, reg.get(), nullptr, nullptr}).ok()) return fail("fase 7");
  const double limits = seconds_since(start);
  if (!reg->Finish().ok()) return fail("registro");
  std::printf("%.3f %llu %.3f %llu %.3f %llu %ld\n", bpa_c, (unsigned long long)prd, bpa_i,
              (unsigned long long)bpi, limits, (unsigned long long)rows->record_count(),
              kav::bench::peak_kb());
  (void)patients;
  folder.Close();
  return 0;
}

struct Measure {
  bool ok = false;
  double s[3] = {0, 0, 0};
  unsigned long long n[3] = {0, 0, 0};
  long peak_kb = 0;
};

Measure run_child(const char* step) {
  Measure m;
  std::string out;
  m.ok = kav::bench::run_self({"--step", step}, &out) &&
         std::sscanf(out.c_str(), "%lf %llu %lf %llu %lf %llu %ld", &m.s[0], &m.n[0], &m.s[1],
                     &m.n[1], &m.s[2], &m.n[2], &m.peak_kb) == 7;
  return m;
}

double rate(unsigned long long n, double s) { return s > 0 ? double(n) / s : 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--step")
    return std::string(argv[2]) == "floor" ? floor_step() : phases_step();
  if (argc != 2) {
    std::fprintf(stderr, "uso: bpa_phases_bench PASTA\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  const Measure floor = run_child("floor");
  const Measure phases = run_child("phases");
  if (!floor.ok || !phases.ok) return fail("medida");
  std::printf("| phase | lines | floor lines/s | phase lines/s | ratio | floor MB | phase MB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  const char* names[] = {"3 BPA-C", "4 BPA-I"};
  for (int i = 0; i < 2; ++i)
    std::printf("| %s | %llu | %.0f | %.0f | %.2f | %.0f | %.0f |\n", names[i], phases.n[i],
                rate(floor.n[i], floor.s[i]), rate(phases.n[i], phases.s[i]),
                phases.s[i] / floor.s[i], floor.peak_kb / 1024.0, phases.peak_kb / 1024.0);
  std::printf("| 7 per patient | %llu rows of CNSQTD | | %.0f | | | %.0f |\n", phases.n[2],
              rate(phases.n[2], phases.s[2]), phases.peak_kb / 1024.0);
  return 0;
}
