// The floor of the consistency run: each of its steps walks the same table
// in the same order as the run, reads every byte of every row, and writes
// each production row's flags back unchanged. No rule is asked, nothing
// is looked up, nothing is deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kav::bench {

// What one step of the floor did.
struct FloorStep {
  double seconds = 0;
  uint64_t rows = 0;     // rows read, an APAC's or a RAAS's own rows included
  uint64_t records = 0;  // rows of the table walked: BPA lines, APACs, RAAS
  // Production records with a flag other than "0" or blank on the record
  // or one of its rows.
  uint64_t flagged = 0;
};

// Walks every step in the run's order; `done` hears each step's title and
// what it did. False when a table could not be walked.
bool walk_floor(const std::string& open_competence,
                const std::function<void(const std::string& title, const FloorStep&)>& done);

}  // namespace kav::bench
