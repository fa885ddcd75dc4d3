#include "intake/raas_file/raas_check.h"

#include <cstdio>

#include "base/char_sums.h"
#include "base/val.h"
#include "shell/common/cripta_position_scrambling.h"

namespace kav {

namespace {

constexpr int kModulus = 1111;

// STRZERO(VAL(text), 6): the quantity as the check sums it.
std::string six_digits(std::string_view text) {
  const long long v = static_cast<long long>(val_scaled(text, 0));
  char out[24];
  std::snprintf(out, sizeof out, v < 0 ? "-%05lld" : "%06lld", v < 0 ? -v : v);
  return out;
}

}  // namespace

RaasCheck::RaasCheck(RaasLineType type, std::string_view header_competence) {
  const RecordLayout& layout = raas_work_layout(type);
  for (const std::string_view name : raas_checked_fields(type, header_competence)) {
    if (name == "RAPA_QT_P") quantity_ = layout.slot(name);
    else summed_.push_back(layout.slot(name));
  }
  check_ = is_record(type) ? RaasRecordSlots::get().check : RaasActionSlots::get().check;
}

int RaasCheck::value(const char* work) const {
  int64_t sum = 0;
  for (const Slot s : summed_) sum += TRAZ_SOMA_ASCII({work + s.offset, size_t(s.width)});
  if (quantity_.offset >= 0)
    sum += TRAZ_SOMA_ASCII(six_digits({work + quantity_.offset, size_t(quantity_.width)}));
  return int(sum % kModulus) + kModulus;
}

bool RaasCheck::agrees(const char* work) const {
  const std::string plain = DECRIPTA({work + check_.offset, size_t(check_.width)});
  return val_int(plain) == value(work);
}

std::string RaasCheck::field(const char* work) const { return CRIPTA(std::to_string(value(work))); }

}  // namespace kav
