// Times the procedure rules over the production lines of a state
// installation, each instrument through the calls its callers make, against
// the floor: one exact seek of each line's procedure row and budget row,
// judging nothing. Each measure is a child process of its own, so that its
// peak resident memory is its own; the lines are made in memory before the
// clock starts.
//
//   rules_bench DIR ESTABLISHMENTS PROCEDURES LINES
//     DIR is a state installation (kavfix state) of that size. LINES BPA-I
//     lines, APAC rows, RAAS rows and lines of the BPI table the "97"
//     exclusion searches (written before any measure), LINES / 5 BPA-C lines.
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "../common/bench_process.h"
#include "consistency/rules/credit_assignment.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_cid.h"
#include "consistency/rules/crit_idade.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"
#include "production_lines.h"
#include "state.h"
#include "state_table_writer.h"
#include "store/reference_lookup.h"

namespace fs = std::filesystem;
using kav::bench::Instrument;
using kav::bench::ProductionLine;

namespace {

struct Options {
  int establishments = 0, procedures = 0;
  uint64_t lines = 0;
};

const struct {
  Instrument instrument;
  const char* name;
  uint64_t divisor;  // of LINES
} kInstruments[] = {{Instrument::kBpaI, "BPA-I", 1},
                    {Instrument::kBpaC, "BPA-C", 5},
                    {Instrument::kApac, "APAC", 1},
                    {Instrument::kRaas, "RAAS", 1}};

// Lines made and judged at a time; only the judging is timed.
constexpr uint64_t kStretch = 10000;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int fail(const std::string& what) {
  std::fprintf(stderr, "rules_bench: %s\n", what.c_str());
  return 1;
}

kav::kavfix::StateModel model_of(const Options& o) {
  kav::kavfix::StateOptions s;
  s.establishments = o.establishments;
  s.procedures = o.procedures;
  return kav::kavfix::make_state_model(s);
}

// The BPI table the "97" exclusion searches, in place of the empty one.
int write_bpi_table(const Options& o) {
  for (const char* f : {"S_BPI.DBF", "BPI01.NTX", "BPI02.NTX", "BPI03.NTX", "BPI04.NTX"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("."))
      if (strcasecmp(entry.path().filename().c_str(), f) == 0) fs::remove(entry.path(), ec);
  }
  const kav::kavfix::StateModel model = model_of(o);
  std::unique_ptr<kav::kavfix::StateTableWriter> writer;
  kav::Status st = kav::kavfix::StateTableWriter::Create(
      ".", "BPI", "BPI_UID, BPI_CMP, BPI_MVM, BPI_CNSPAC, BPI_CPFPCT, BPI_PA, BPI_ORG", &writer);
  for (const auto& row : kav::bench::bpi_table(model, o.lines, o.lines, o.lines)) {
    if (!st.ok()) break;
    st = writer->Add({row.unit, row.competence, row.competence, row.cns, row.cpf, row.procedure, "BPI"});
  }
  if (st.ok()) st = writer->Finish();
  return st.ok() ? 0 : fail("S_BPI: " + st.message());
}

// The floor: the procedure row and the budget row of each line.
uint64_t floor_line(const ProductionLine& line) {
  static const kav::ReferenceIndex kProcedures("PA", "PA_CMP + PA_ID");
  static const kav::ReferenceIndex kBudget("IPU", "IPU_UID + IPU_CMP + IPU_PA + IPU_TPFIN");
  const kav::RuleLine& l = line.rule;
  kav::SearchKey pa, ipu;
  pa.add(l.competence, 6).add(l.procedure, 9);
  ipu.add(l.establishment, 7).add(l.competence, 6).add(l.procedure, 9).add(line.budget_type, 1);
  return uint64_t(kav::reference_has(kProcedures, pa.view())) +
         uint64_t(kav::reference_has(kBudget, ipu.view()));
}

// The calls each instrument's callers make; the chain's verdict.
char judge(Instrument instrument, const ProductionLine& line) {
  const kav::RuleLine& l = line.rule;
  const kav::Verdict v = kav::CRIT_PA(l);
  switch (instrument) {
    case Instrument::kBpaC:
      kav::CRIT_ATI(l.cbo, l.establishment, l.competence, l.procedure, false, l.origin, l.program);
      kav::CRIT_IDADE(l.age, l.competence, l.procedure, l.origin);
      kav::CRIT_QT(l.competence, l.procedure, line.quantity, l.origin);
      break;
    case Instrument::kBpaI:
      if (v.accepted()) kav::VRF_TPCC(l.procedure, l.competence, l.cnpj, l.invoice, "BPI");
      kav::CRIT_CID(l.cid, l.competence, l.procedure, l.sex, "PRINC", "BPI");
      kav::CRIT_ATI(l.cbo, l.establishment, l.competence, "", false, l.origin, l.program);
      kav::CRIT_IDADE(l.age, l.competence, l.procedure, l.origin);
      kav::CRIT_QT(l.competence, l.procedure, line.quantity, l.origin);
      break;
    case Instrument::kApac:
      kav::CRIT_ATI(l.cbo, l.establishment, l.competence, l.procedure, false, l.origin, l.program);
      kav::CRIT_QT(l.competence, l.procedure, line.quantity, l.origin, line.start, line.end, "",
                   l.principal, "01", "1", l.authorization);
      kav::VRF_TPCC(l.procedure, l.competence, l.cnpj, l.invoice, "APAC", l.establishment);
      kav::CRIT_CID(l.cid, l.competence, l.procedure, l.sex, "PRINC", "MEDIC", true);
      break;
    case Instrument::kRaas:
      kav::CRIT_ATI(l.cbo, l.establishment, l.competence, l.procedure, false, l.origin, l.program);
      kav::CRIT_QT(l.competence, l.procedure, line.quantity, l.origin, line.start, line.end, "",
                   l.procedure);
      if (l.program == "AD") kav::CRIT_CID(l.cid, l.competence, l.procedure, "", "SECUN", "AD");
      break;
  }
  return v.code;
}

// One measure: prints the seconds and, for the rules, the verdicts.
int step(const Options& o, const std::string& what, size_t instrument) {
  kav::bench::ScriptStore folder(".");
  if (!folder.ok()) return fail("console");
  kav::refresh_current_competence();
  const kav::kavfix::StateModel model = model_of(o);
  const auto& in = kInstruments[instrument];
  const kav::bench::LineGenerator generator(model);
  const uint64_t wanted = o.lines / in.divisor;
  const uint64_t stretch = std::min(kStretch, std::max<uint64_t>(10, wanted / 10 * 10));
  const uint64_t total = wanted / stretch * stretch;
  std::map<char, uint64_t> verdicts;
  uint64_t found = 0;
  double seconds = 0;
  kav::RuleSession session;  // the rules' facts of one import or run
  for (uint64_t first = 0; first < total; first += stretch) {
    const kav::bench::Production production = generator.make(in.instrument, first, stretch);
    const auto start = std::chrono::steady_clock::now();
    if (what == "floor") {
      for (const ProductionLine& line : production.lines) found += floor_line(line);
    } else {
      for (const ProductionLine& line : production.lines) ++verdicts[judge(in.instrument, line)];
    }
    seconds += seconds_since(start);
  }
  std::printf("%.3f %llu %ld ", seconds, (unsigned long long)total, kav::bench::peak_kb());
  for (const auto& [code, n] : verdicts) std::printf("%c=%llu,", code, (unsigned long long)n);
  std::printf(" %llu\n", (unsigned long long)found);
  folder.Close();
  return 0;
}

struct Measure {
  bool ok = false;
  double seconds = 0;
  unsigned long long lines = 0;
  long peak_kb = 0;
  std::string verdicts;
};

Measure run_child(const Options& o, const char* what, size_t instrument) {
  Measure m;
  std::string out;
  const bool ran = kav::bench::run_self(
      {"--step", what, std::to_string(o.establishments), std::to_string(o.procedures),
       std::to_string(o.lines), std::to_string(instrument)},
      &out);
  char verdicts[256] = "";
  m.ok = ran && std::sscanf(out.c_str(), "%lf %llu %ld %255s", &m.seconds, &m.lines, &m.peak_kb,
                            verdicts) >= 3;
  if (what == std::string("rules")) m.verdicts = verdicts;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (argc == 7 && std::string(argv[1]) == "--step") {
    o = {std::stoi(argv[3]), std::stoi(argv[4]), std::stoull(argv[5])};
    return step(o, argv[2], std::stoul(argv[6]));
  }
  if (argc != 5) {
    std::fprintf(stderr, "uso: rules_bench PASTA ESTABELECIMENTOS PROCEDIMENTOS LINHAS\n");
    return 2;
  }
  fs::current_path(argv[1]);
  o = {std::stoi(argv[2]), std::stoi(argv[3]), std::stoull(argv[4])};
  if (write_bpi_table(o) != 0) return 1;
  std::printf("| instrument | lines | floor lines/s | rules lines/s | ratio | floor MB | rules MB | verdicts |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  double floor_total = 0, rules_total = 0;
  unsigned long long lines_total = 0;
  for (size_t i = 0; i < std::size(kInstruments); ++i) {
    const Measure floor = run_child(o, "floor", i);
    const Measure rules = run_child(o, "rules", i);
    if (!floor.ok || !rules.ok) return fail(std::string("medida de ") + kInstruments[i].name);
    floor_total += floor.seconds;
    rules_total += rules.seconds;
    lines_total += rules.lines;
    std::printf("| %s | %llu | %.0f | %.0f | %.2f | %.0f | %.0f | %s |\n", kInstruments[i].name,
                rules.lines, double(floor.lines) / floor.seconds, double(rules.lines) / rules.seconds,
                rules.seconds / floor.seconds, floor.peak_kb / 1024.0, rules.peak_kb / 1024.0,
                rules.verdicts.c_str());
  }
  std::printf("| mix | %llu | %.0f | %.0f | %.2f | | | |\n", lines_total,
              double(lines_total) / floor_total, double(lines_total) / rules_total,
              rules_total / floor_total);
  return 0;
}
