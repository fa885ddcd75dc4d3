// Times the shipment's row builder and its verification against their
// floors. The builder (each local production row made into its shipment
// row, put in its stored form, its check text built and enciphered) runs
// against CPT alone over the same check texts, prepared beforehand; the
// verification of the packed shipment against a plain fetch of the same
// rows through the engine. The writing of the shipment (schema, rows,
// packing) is timed too, without a floor. Every step is a child process of
// its own, made before any use of the engine, so that each peak resident
// memory is its own.
//
//   shipment_bench DIR
//     DIR is a state installation (kavfix state) with its production
//     (kavfix production); the shipment is written in DIR/remessa.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../common/bench_process.h"
#include "../common/grouped.h"
#include "base/latin1.h"
#include "shipment_steps.h"

namespace {

using kav::bench::grouped;
using kav::bench::Measure;

constexpr double kBuilderTarget = 1.5;
constexpr double kVerifyTarget = 2.0;
constexpr long kMemoryTargetKb = 512 * 1024;

int fail(const std::string& what) {
  std::fprintf(stderr, "shipment_bench: %s\n", kav::latin1_to_utf8(what).c_str());
  return 1;
}

int step_main(const std::string& step, const std::string& table, const std::string& folder) {
  const std::string work = folder + "/remessa";
  kav::Status st;
  if (step == "build") {
    st = kav::bench::build_step(folder, table);
  } else if (step == "read") {
    st = kav::bench::read_step(folder, table);
  } else if (step == "cpt") {
    st = kav::bench::cpt_step(folder, table);
  } else if (step == "write") {
    st = kav::bench::write_step(folder, work);
  } else if (step == "verify") {
    st = kav::bench::verify_step(work);
  } else if (step == "fetch") {
    st = kav::bench::fetch_step(work);
  } else {
    st = kav::Status::Invalid("passo desconhecido: " + step);
  }
  return st.ok() ? 0 : fail(step + " " + table + ": " + st.message());
}

// The measures a child printed; empty when it failed.
std::vector<Measure> run_child(const std::string& step, const std::string& table,
                               const std::string& folder) {
  std::string out;
  std::vector<Measure> measures;
  if (!kav::bench::run_self({"--step", step, table, folder}, &out)) return measures;
  std::istringstream in(out);
  std::string line;
  Measure m;
  while (std::getline(in, line))
    if (kav::bench::parse_measure(line, &m)) measures.push_back(m);
  return measures;
}

// The measure of that name; a blank one when there is none.
Measure find(const std::vector<Measure>& measures, const std::string& name) {
  for (const Measure& m : measures)
    if (m.name == name) return m;
  return Measure();
}

// Two measures taken as one: times and counts added, the higher peak.
Measure sum(const Measure& a, const Measure& b) {
  Measure s = a;
  s.rows += b.rows;
  s.values += b.values;
  s.bytes += b.bytes;
  s.seconds += b.seconds;
  s.peak_kb = std::max(a.peak_kb, b.peak_kb);
  return s;
}

std::string rate(uint64_t rows, double seconds) {
  return seconds > 0 ? grouped(uint64_t(double(rows) / seconds)) : "";
}

double mb(long kb) { return double(kb) / 1024.0; }

// A row of the table of targets: ours against its floor or peer, both over
// the rows of `ours`.
void print_compared(const std::string& label, const Measure& ours, const std::string& peer_name,
                    const Measure& peer, double target) {
  const double ratio = peer.seconds > 0 ? ours.seconds / peer.seconds : 0;
  std::printf("| %s | %s | %s | %.3f | %s | %s | %.3f | %s | %.2f | <= %.1f | %.0f | %.0f | %s |\n",
              label.c_str(), grouped(ours.rows).c_str(), grouped(ours.values).c_str(), ours.seconds,
              rate(ours.rows, ours.seconds).c_str(), peer_name.c_str(), peer.seconds,
              rate(ours.rows, peer.seconds).c_str(), ratio, target, mb(ours.peak_kb),
              mb(peer.peak_kb), ratio <= target ? "met" : "NOT MET");
}

void print_part(const std::string& label, const Measure& m, const std::string& note) {
  std::printf("| %s | %s | %s | %.3f | %s | %.0f | %s |\n", label.c_str(),
              m.rows ? grouped(m.rows).c_str() : "", m.values ? grouped(m.values).c_str() : "",
              m.seconds, m.rows ? rate(m.rows, m.seconds).c_str() : "", mb(m.peak_kb),
              note.c_str());
}

struct Results {
  std::vector<Measure> build_prd, build_bpi, read_prd, read_bpi, cpt_prd, cpt_bpi, write, verify,
      fetch;

  std::vector<const std::vector<Measure>*> all() const {
    return {&build_prd, &build_bpi, &read_prd, &read_bpi, &cpt_prd,
            &cpt_bpi,   &write,     &verify,   &fetch};
  }
};

// The counts the steps must agree on; empty when they do.
std::string disagreement(const Results& r) {
  const Measure built = sum(find(r.build_prd, "build TB_PRD"), find(r.build_bpi, "build TB_BPI"));
  const Measure floor = sum(find(r.cpt_prd, "cpt TB_PRD"), find(r.cpt_bpi, "cpt TB_BPI"));
  const Measure written = sum(find(r.write, "write TB_PRD"), find(r.write, "write TB_BPI"));
  if (built.values != floor.values || built.values != written.values)
    return "valores: construtor " + grouped(built.values) + ", piso " + grouped(floor.values) +
           ", gravacao " + grouped(written.values);
  const uint64_t read = find(r.read_prd, "read TB_PRD").rows + find(r.read_bpi, "read TB_BPI").rows;
  const uint64_t verified = find(r.verify, "verify").rows, fetched = find(r.fetch, "fetch").rows;
  if (read != built.rows || built.rows != written.rows || verified != built.rows ||
      fetched != built.rows)
    return "linhas: locais " + grouped(read) + ", construtor " + grouped(built.rows) +
           ", gravadas " + grouped(written.rows) + ", verificadas " + grouped(verified) +
           ", lidas " + grouped(fetched);
  return "";
}

void print_report(const Results& r) {
  std::printf(
      "| step | rows | values | ours s | ours rows/s | floor or peer | peer s | "
      "peer rows/s | ratio | target | ours MB | peer MB | result |\n");
  std::printf("|---|---:|---:|---:|---:|---|---:|---:|---:|---|---:|---:|---|\n");
  const Measure bp = find(r.build_prd, "build TB_PRD"), bi = find(r.build_bpi, "build TB_BPI");
  const Measure cp = find(r.cpt_prd, "cpt TB_PRD"), ci = find(r.cpt_bpi, "cpt TB_BPI");
  print_compared("builder `TB_PRD`", bp, "CPT alone", cp, kBuilderTarget);
  print_compared("builder `TB_BPI`", bi, "CPT alone", ci, kBuilderTarget);
  print_compared("builder, both", sum(bp, bi), "CPT alone", sum(cp, ci), kBuilderTarget);
  // The verdict passed: every value written was tested.
  Measure verified = find(r.verify, "verify");
  verified.values = find(r.write, "write TB_PRD").values + find(r.write, "write TB_BPI").values;
  print_compared("verification", verified, "plain fetch", find(r.fetch, "fetch"), kVerifyTarget);

  std::printf("\n| part | rows | values | s | rows/s | MB | note |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---|\n");
  print_part("local rows read alone `TB_PRD`", find(r.read_prd, "read TB_PRD"), "in the builder");
  print_part("local rows read alone `TB_BPI`", find(r.read_bpi, "read TB_BPI"), "in the builder");
  print_part("template, unpacked, 23 tables made", find(r.write, "schema"), "");
  const Measure wp = find(r.write, "write TB_PRD"), wi = find(r.write, "write TB_BPI");
  print_part("rows written `TB_PRD`", wp, "");
  print_part("rows written `TB_BPI`", wi, "");
  const Measure opened = find(r.verify, "open");
  const Measure pack = find(r.write, "pack");
  print_part("packed", pack,
             grouped(opened.bytes) + " bytes of database, " + grouped(pack.bytes) + " of archive");
  const Measure writing = sum(sum(find(r.write, "schema"), sum(wp, wi)), pack);
  print_part("**writing, all**", {"", 0, 0, 0, writing.seconds, writing.peak_kb}, "");
  print_part("opened for the verification", opened, "unpacked and attached");
  print_part("opened for the plain fetch", find(r.fetch, "open"), "unpacked and attached");

  long peak = 0;
  for (const auto* measures : r.all())
    for (const Measure& m : *measures) peak = std::max(peak, m.peak_kb);
  std::printf("\npeak memory of the steps: at most %.0f MB < 512 MB %s\n", mb(peak),
              peak < kMemoryTargetKb ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--step") return step_main(argv[2], argv[3], argv[4]);
  if (argc != 2) {
    std::fprintf(stderr, "uso: shipment_bench PASTA\n");
    return 2;
  }
  const std::string folder = argv[1];
  Results r;
  struct Child {
    const char* step;
    const char* table;
    std::vector<Measure>* out;
  };
  const Child children[] = {
      {"build", "TB_PRD", &r.build_prd}, {"build", "TB_BPI", &r.build_bpi},
      {"read", "TB_PRD", &r.read_prd},   {"read", "TB_BPI", &r.read_bpi},
      {"cpt", "TB_PRD", &r.cpt_prd},     {"cpt", "TB_BPI", &r.cpt_bpi},
      {"write", "-", &r.write},          {"verify", "-", &r.verify},
      {"fetch", "-", &r.fetch},
  };
  for (const Child& c : children) {
    *c.out = run_child(c.step, c.table, folder);
    if (c.out->empty()) return fail(std::string("o passo ") + c.step + " " + c.table + " falhou");
  }
  const std::string wrong = disagreement(r);
  if (!wrong.empty()) return fail("os passos nao conferem: " + wrong);
  print_report(r);
  return 0;
}
