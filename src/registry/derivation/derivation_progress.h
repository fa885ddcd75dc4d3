// The progress line of a step of the registry derivation: its label at row
// 20 and the share of the records done, "999.99%", ending at 100.
#pragma once

#include <cstdint>
#include <string>

namespace kav {

class StepProgress {
 public:
  // Scrolls the progress area and shows `label` with 0.00% (100.00% when
  // there is nothing to do).
  StepProgress(const std::string& label, uint64_t total);
  ~StepProgress();  // shows 100.00%
  StepProgress(const StepProgress&) = delete;
  StepProgress& operator=(const StepProgress&) = delete;

  // One more record done; the share is shown when its whole part changes.
  void Advance() { At(done_ + 1); }
  // `done` records done.
  void At(uint64_t done);

 private:
  void Show(uint64_t hundredths);

  uint64_t total_;
  uint64_t done_ = 0;
  int col_;
  uint64_t shown_ = UINT64_MAX;
};

// "100.00%" for hundredths of a percent.
std::string percent_text(uint64_t hundredths);

}  // namespace kav
