// The diagnostic table S_PRDLT of a BPA import, made anew at each import:
// for a KETHRA or LORIAN file, each line's term of the origin sum with the
// sum so far (ID 1), then the origin sum after its reduction (ID 2) and
// after its final adjustment (ID 3). Empty for the other origins.
#pragma once

#include <memory>

#include "base/status.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/control_sums.h"
#include "intake/bpa_import/work_line.h"
#include "xbase/table.h"

namespace kav {

class ControlTerms {
 public:
  static Status Create(const BpaHeader& header, std::unique_ptr<ControlTerms>* out);
  ~ControlTerms();

  // One line, once summed.
  Status Add(const WorkLine& line, const BpaControlSums& sums);
  // The two rows of the sum, after the last line.
  Status Finish(const BpaControlSums& sums);

 private:
  ControlTerms(xbase::Table* table, bool kept) : table_(table), kept_(kept) {}
  Status Row(int id, std::string_view procedure, std::string_view quantity, int64_t term,
             int64_t sum);

  xbase::Table* table_;
  bool kept_;  // the origin keeps its terms here
};

}  // namespace kav
