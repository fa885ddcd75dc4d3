// Production lines made in memory for a state installation's model: each
// instrument's lines with the arguments its callers pass to the rules, most
// of them lines the rules accept, one in ten with a finding spread over the
// steps and one in fifty on a procedure of a "97" pair.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "consistency/rules/rule_line.h"
#include "state.h"

namespace kav::bench {

enum class Instrument { kBpaC, kBpaI, kApac, kRaas };

struct ProductionLine {
  RuleLine rule;
  long quantity = 1;
  std::string start, end;  // APAC and RAAS
  std::string budget_type;  // the floor's budget row
};

struct Production {
  std::vector<ApacHeader> headers;  // the APACs of APAC rows (never resized)
  std::vector<ProductionLine> lines;
};

class Catalogue;

// Makes the lines of an instrument a stretch at a time, so that a million
// lines need not be held at once; line i is the same whatever the stretch.
class LineGenerator {
 public:
  explicit LineGenerator(const kavfix::StateModel& model);
  ~LineGenerator();
  // Lines `first` to `first + count - 1`; both multiples of 10, so that an
  // APAC's or a RAAS's rows come together.
  Production make(Instrument instrument, uint64_t first, uint64_t count) const;

 private:
  std::unique_ptr<Catalogue> catalogue_;
};

// A line of the BPI table the "97" exclusion searches.
struct BpiRow {
  std::string unit, cns, cpf, procedure, competence;
};

// `count` lines of the BPI table: the other lines of the patients of the
// "97" lines of `bpi_lines` BPA-I lines and `apac_rows` APAC rows, then
// lines of other patients.
std::vector<BpiRow> bpi_table(const kavfix::StateModel& model, uint64_t count, uint64_t bpi_lines,
                              uint64_t apac_rows);

}  // namespace kav::bench
