// The measured steps of the shipment benchmark. Each runs in a child
// process of its own (the engine starts in none but that child) and prints
// one measure line per part it times.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"

namespace kav::bench {

// A timed part of a step: its rows, the check values made or tested, the
// bytes it read or wrote where that says something, and the child's peak
// resident memory when it ended.
struct Measure {
  std::string name;
  uint64_t rows = 0;
  uint64_t values = 0;
  uint64_t bytes = 0;
  double seconds = 0;
  long peak_kb = 0;
};

// "M\trows\tvalues\tbytes\tseconds\tpeak KB\tname" on standard output.
void print_measure(const Measure& m);
// Reads a line print_measure wrote; false for any other line.
bool parse_measure(const std::string& line, Measure* m);

// The builder over the local table of `table` ("TB_PRD", "TB_BPI") in
// `folder`: each row made, put in its stored form, and its check text and
// value made when due. Measure "build TABLE".
Status build_step(const std::string& folder, const std::string& table);
// The local rows alone, read and made into shipment rows, for the part of
// the builder's time no builder could save. Measure "read TABLE".
Status read_step(const std::string& folder, const std::string& table);
// The floor of the builder: the same check texts made first, untimed, then
// CPT alone over them. Measure "cpt TABLE".
Status cpt_step(const std::string& folder, const std::string& table);
// The shipment written in `work` from both local tables and packed there.
// Measures "schema", "write TABLE" and "pack".
Status write_step(const std::string& folder, const std::string& work);
// The packed shipment opened and verified. Measures "open" and "verify".
Status verify_step(const std::string& work);
// The packed shipment opened and its production tables fetched. Measures
// "open" and "fetch".
Status fetch_step(const std::string& work);

}  // namespace kav::bench
