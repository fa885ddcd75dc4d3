// Times the field validators an import runs on every production line
// (procedure check digit, CNS, CPF, competence window, date, a domain-table
// look-up) over a demo folder, against a loop that only reads every byte
// of the same fields. Prints: calls, seconds of the validators, seconds of
// the floor, and the two folded results.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/patient_checks.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"

namespace {

struct Line {
  std::string procedure, cns, cpf, competence, date, race;
};

// Lines of valid and invalid values in a fixed mix (a quarter invalid).
std::vector<Line> make_lines(size_t n) {
  const char* procedures[] = {"0301010072", "0301010064", "0301010071", "0000000000"};
  const char* cnss[] = {"898001160660761", "700000000000005", "123456789012345", "               "};
  const char* cpfs[] = {"11144477735", "52998224725", "11144477736", "00000000000"};
  const char* competences[] = {"202611", "202610", "202608", "202613"};
  const char* dates[] = {"20261105", "20260229", "20261131", "        "};
  const char* races[] = {"01", "03", "99", "07"};
  std::vector<Line> lines(n);
  for (size_t i = 0; i < n; ++i) {
    lines[i] = {procedures[i % 4], cnss[(i / 4) % 4], cpfs[(i / 16) % 4], competences[(i / 64) % 4],
                dates[(i / 3) % 4], races[(i / 5) % 4]};
  }
  return lines;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: validators_bench PASTA_DEMO [CHAMADAS]\n");
    return 2;
  }
  const int64_t calls = argc > 2 ? std::stoll(argv[2]) : 10'000'000;
  constexpr int kCallsPerLine = 6;
  kav::RecordingStoreUi ui;
  kav::StoreContext ctx;
  ctx.folder = argv[1];
  ctx.ui = &ui;
  kav::Store store(ctx);
  kav::install_store(&store);
  kav::refresh_current_competence();

  const std::vector<Line> lines = make_lines(4096);
  const int64_t rounds = calls / kCallsPerLine;

  // Every result is folded into a sum so that no call can be left out.
  auto start = std::chrono::steady_clock::now();
  uint64_t found = 0;
  for (int64_t i = 0; i < rounds; ++i) {
    const Line& l = lines[size_t(i) & 4095];
    found += kav::VRF_DVPA(l.procedure)[0];
    found += kav::VRF_CNS(l.cns)[0];
    found += kav::CPF(l.cpf);
    found += kav::DIFCMP(l.competence, kav::current_competence()) <= 3;
    found += kav::FDATAOK(l.date);
    found += kav::CRIT_RACA(l.race, "BPI", l.date).size();
  }
  const double validators = seconds_since(start);

  start = std::chrono::steady_clock::now();
  uint64_t read = 0;
  for (int64_t i = 0; i < rounds; ++i) {
    const Line& l = lines[size_t(i) & 4095];
    for (const std::string* f : {&l.procedure, &l.cns, &l.cpf, &l.competence, &l.date, &l.race})
      for (const char c : *f) read += static_cast<unsigned char>(c);
    asm volatile("" : : "r"(read) : "memory");
  }
  const double floor = seconds_since(start);

  if (!ui.of("wait").empty()) {
    std::fprintf(stderr, "validators_bench: %s\n", ui.of("wait").front().c_str());
    return 1;
  }
  std::printf("%lld %.6f %.6f %llu %llu\n", static_cast<long long>(rounds * kCallsPerLine),
              validators, floor, static_cast<unsigned long long>(found),
              static_cast<unsigned long long>(read));
  return 0;
}
