// The lines of one BPA file, held from the loading to the writing in the
// two orders the import walks them: every line by kind, establishment,
// competence, sheet and sequence (BPA-C lines first), and the BPA-I lines
// by establishment, competence, professional, occupation, sheet and
// sequence. In memory up to a budget, in sorted runs on disk beyond it,
// removed with the stage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/control_sums.h"
#include "intake/bpa_import/work_line.h"
#include "xbase/index_sort.h"

namespace kav {

enum class StageOrder { kBySheet, kByProfessional };

class BpaStage {
 public:
  // Far above a month of a state's production; a file beyond it is refused.
  static constexpr uint64_t kMaxLines = 20'000'000;

  // Runs on disk are written beside `scratch` (a path).
  BpaStage(const BpaHeader& header, std::string open_competence, const std::string& scratch);

  // Reads every line of the file after its header, with the corrections
  // of the loading (former occupation codes, the homeless and no-CPF
  // marks, the origin QVT's occupation). `progress` is told the bytes read.
  // A file that cannot be read, has a line past the reader's limit or more
  // than kMaxLines lines is a failure whose message names it. `each`, when
  // given, sees every line taken once it is summed; its failure ends the
  // loading.
  using EachLine = std::function<Status(const WorkLine&, const BpaControlSums&)>;
  Status Load(const std::string& path, const std::function<void(uint64_t bytes)>& progress,
              const EachLine& each = nullptr);

  uint64_t lines() const { return lines_; }  // BPA-C and BPA-I lines taken
  uint64_t individual() const { return individual_; }
  const BpaControlSums& sums() const { return sums_; }

  // Walks one order from its first line, any number of times.
  Status Rewind(StageOrder order);
  Status Next(StageOrder order, WorkLine* line, bool* more);

 private:
  void Correct(char* line) const;
  Status Take(const char* line, const EachLine& each);

  BpaHeader header_;
  std::string open_;
  std::vector<char> entry_;  // the entry being added
  BpaControlSums sums_;
  xbase::EntrySorter by_sheet_, by_professional_;
  uint64_t lines_ = 0, individual_ = 0;
};

}  // namespace kav
