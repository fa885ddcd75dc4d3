#include "intake/apac_file/apac_control_sums.h"

#include "base/trim.h"
#include "base/val.h"

namespace kav {

namespace {

constexpr int64_t kApaModulus = 1111;
constexpr int64_t kQjrModulus = 10000;

// The remainder of `n` by `m` in [0, m), whatever the sign of `n`.
int64_t reduced(int64_t n, int64_t m) {
  const int64_t r = n % m;
  return r < 0 ? r + m : r;
}

}  // namespace

void ApacControlSums::AddBody(std::string_view number) {
  apa_ = reduced(apa_ + reduced(val_int(number), kApaModulus), kApaModulus);
  count_ = reduced(count_ + 1, kQjrModulus);
}

void ApacControlSums::AddSlot(std::string_view procedure, std::string_view quantity) {
  apa_ = reduced(apa_ + reduced(val_int(procedure), kApaModulus) +
                     reduced(val_int(quantity), kApaModulus),
                 kApaModulus);
  if (!is_blank(procedure)) count_ = reduced(count_ + 1, kQjrModulus);
}

void ApacControlSums::Add(const ApacControlSums& other) {
  apa_ = reduced(apa_ + other.apa_, kApaModulus);
  count_ = reduced(count_ + other.count_, kQjrModulus);
}

int ApacControlSums::apa() const { return int(apa_ + kApaModulus); }
int ApacControlSums::qjr() const { return int(reduced(count_ + kApaModulus, kQjrModulus)); }

}  // namespace kav
