// Times the APAC and RAAS passes of the consistency run over a state's
// production, against the floor: the same walk (APA in movement order with
// its PAP rows, RAS with its RAPA rows) that reads every row, seeks its
// catalogue row and rewrites its flags unchanged. Each measure is a child
// process of its own, so that its peak resident memory is its own.
//
//   apac_rules_bench DIR
//     DIR is a state installation (kavfix state) with its production
//     (kavfix production).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../common/bench_process.h"
#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_rules/apac_phase.h"
#include "consistency/raas_rules/raas_phase.h"
#include "consistency/register/occurrence_register.h"
#include "consistency/register/sex_advisory_table.h"
#include "intake/validators/competence_dates.h"
#include "store/reference_lookup.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int fail(const std::string& what) {
  std::fprintf(stderr, "apac_rules_bench: %s\n", what.c_str());
  return 1;
}

// One kind of record: its headers in the movement's order and its rows.
struct Walked {
  const char* header;         // alias
  const char* header_index;   // from the movement
  const char* rows;           // alias
  const char* rows_index;
  const char* key_fields[5];  // header fields whose values key its rows
  const char* prefix;         // of the rows' field names
  const char* procedure;      // the rows' procedure field
  const char* competence;     // the rows' competence field
};

const Walked kApac = {"APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM",
                      "PAP", "PAP_UID + PAP_CMP + PAP_NUM + PAP_SEQ",
                      {"APA_UID", "APA_CMP", "APA_NUM", nullptr, nullptr},
                      "PAP_", "PAP_PA", "PAP_CMP"};
const Walked kRaas = {"RAS", "RA_MVM+RA_INSRG+RA_UID+RA_CMP+RA_DTINIC",
                      "RAPA", "RAPA_INSRG+RAPA_CMP+RAPA_UID+RAPA_CNSPC+RAPA_DTINI",
                      {"RA_INSRG", "RA_CMP", "RA_UID", "RA_CNSPCT", "RA_DTINIC"},
                      "RAPA_", "RAPA_PA", "RAPA_CMP"};

// The headers of the open movement and their rows: read, the catalogue
// sought, the flags written back.
bool floor_walk(const Walked& w, const std::string& open, uint64_t* headers, uint64_t* rows) {
  static const kav::ReferenceIndex kCatalogue("PA", "PA_CMP + PA_ID");
  const kav::ReferenceIndex by_movement(w.header, w.header_index), of_header(w.rows, w.rows_index);
  kav::xbase::Table* h = by_movement.table();
  kav::xbase::Table* r = of_header.table();
  if (h == nullptr || r == nullptr) return false;
  const std::string p = w.prefix;
  const char* flag_names[] = {"FLPA", "FLEMA", "FLCBO", "FLQT", "FLER"};
  kav::IndexScope walk(by_movement);
  for (walk.seek(open, true); walk.at_key(open); walk.skip()) {
    ++*headers;
    kav::SearchKey key;
    for (const char* f : w.key_fields)
      if (f != nullptr) key.add(h->raw(h->field_index(f)));
    kav::IndexScope lines(of_header);
    for (lines.seek(key.view()); lines.at_key(key.view()); lines.skip()) {
      ++*rows;
      kav::SearchKey pa;
      pa.add(r->raw(r->field_index(w.competence))).add(r->raw(r->field_index(w.procedure)).substr(0, 9));
      (void)kav::reference_has(kCatalogue, pa.view());
      for (const char* name : flag_names) {
        const int i = r->field_index(p + name);
        if (i >= 0 && !r->put(i, std::string(r->raw(i))).ok()) return false;
      }
    }
  }
  return h->Flush().ok() && r->Flush().ok();
}

int floor_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  kav::refresh_current_competence();
  const std::string open(kav::current_competence());
  for (const Walked* w : {&kApac, &kRaas}) {
    uint64_t headers = 0, rows = 0;
    const auto start = std::chrono::steady_clock::now();
    if (!floor_walk(*w, open, &headers, &rows)) return fail(std::string("piso de ") + w->header);
    std::printf("%.3f %llu %llu ", seconds_since(start), (unsigned long long)headers,
                (unsigned long long)rows);
  }
  std::printf("%ld\n", kav::bench::peak_kb());
  folder.Close();
  return 0;
}

int passes_step() {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  kav::refresh_current_competence();
  const std::string open(kav::current_competence());
  // The run empties the per-patient and contracted rows before the APACs.
  for (const char* alias : {"CNSQTD", "APCNES_TERC"}) {
    kav::xbase::Table* t = kav::open_reference(alias);
    if (t == nullptr || !t->Zap().ok()) return fail(alias);
  }
  std::unique_ptr<kav::OccurrenceRegister> reg;
  if (!kav::OccurrenceRegister::Create(&reg).ok() || !kav::create_sex_advisory_table().ok() ||
      !kav::create_quota_tables().ok())
    return fail("tabelas da consistencia");
  uint64_t apacs = 0;
  auto start = std::chrono::steady_clock::now();
  kav::ApacPhase apac;
  apac.open_competence = open;
  apac.occurrences = reg.get();
  if (!kav::apac_phase(apac, &apacs).ok()) return fail("APAC");
  const kav::QuotaPhase quotas{open, nullptr};
  if (!kav::lmc_quota(quotas).ok() || !kav::trastuzumab_quota(quotas).ok()) return fail("cotas");
  const double apac_s = seconds_since(start);
  start = std::chrono::steady_clock::now();
  kav::RaasPhase phase;
  phase.open_competence = open;
  phase.occurrences = reg.get();
  if (!kav::raas_phase(phase).ok()) return fail("RAAS");
  const double raas_s = seconds_since(start);
  if (!reg->Finish().ok()) return fail("registro");
  std::printf("%.3f %llu 0 %.3f 0 0 %ld\n", apac_s, (unsigned long long)apacs, raas_s,
              kav::bench::peak_kb());
  folder.Close();
  return 0;
}

struct Measure {
  bool ok = false;
  double s[2] = {0, 0};
  unsigned long long headers[2] = {0, 0}, rows[2] = {0, 0};
  long peak_kb = 0;
};

Measure run_child(const char* step) {
  Measure m;
  std::string out;
  m.ok = kav::bench::run_self({"--step", step}, &out) &&
         std::sscanf(out.c_str(), "%lf %llu %llu %lf %llu %llu %ld", &m.s[0], &m.headers[0],
                     &m.rows[0], &m.s[1], &m.headers[1], &m.rows[1], &m.peak_kb) == 7;
  return m;
}

double rate(unsigned long long n, double s) { return s > 0 ? double(n) / s : 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--step")
    return std::string(argv[2]) == "floor" ? floor_step() : passes_step();
  if (argc != 2) {
    std::fprintf(stderr, "uso: apac_rules_bench PASTA\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  const Measure floor = run_child("floor");
  const Measure passes = run_child("passes");
  if (!floor.ok || !passes.ok) return fail("medida");
  std::printf(
      "| pass | records | rows per record | floor records/s | pass records/s | ratio | floor MB "
      "| pass MB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
  const char* names[] = {"2 APAC (with the quotas)", "8 RAAS"};
  for (int i = 0; i < 2; ++i)
    std::printf("| %s | %llu | %.1f | %.0f | %.0f | %.2f | %.0f | %.0f |\n", names[i],
                floor.headers[i],
                floor.headers[i] ? double(floor.rows[i]) / double(floor.headers[i]) : 0.0,
                rate(floor.headers[i], floor.s[i]), rate(floor.headers[i], passes.s[i]),
                floor.s[i] > 0 ? passes.s[i] / floor.s[i] : 0.0, floor.peak_kb / 1024.0,
                passes.peak_kb / 1024.0);
  return 0;
}
