#include "registry/derivation/derivation_progress.h"

#include <cstdio>

#include "registry/cnes_import/progress_area.h"

namespace kav {

std::string percent_text(uint64_t hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%3u.%02u%%", unsigned(hundredths / 100), unsigned(hundredths % 100));
  return text;
}

StepProgress::StepProgress(const std::string& label, uint64_t total)
    : total_(total), col_(area_line(label)) {
  Show(total_ == 0 ? 10000 : 0);
}

StepProgress::~StepProgress() { Show(10000); }

void StepProgress::At(uint64_t done) {
  done_ = done;
  if (total_ == 0 || done_ > total_) return;
  const uint64_t hundredths = done_ * 10000 / total_;
  if (hundredths / 100 != shown_ / 100) Show(hundredths);
}

void StepProgress::Show(uint64_t hundredths) {
  if (hundredths == shown_) return;
  shown_ = hundredths;
  area_put(percent_text(hundredths), col_);
}

}  // namespace kav
