#include "store/milliseconds.h"

#include "base/clock.h"

namespace kav {

std::string milliseconds_salt(int64_t ms_since_midnight) {
  const std::string count = std::to_string(ms_since_midnight < 0 ? 0 : ms_since_midnight);
  if (count.size() >= 3) return count.substr(count.size() - 3, 2);
  return std::string(2 - count.size(), '0') + count;
}

std::string MILLISECONDS() {
  const Clock& clock = current_clock();
  const int64_t ms = int64_t(clock.now().seconds_of_day()) * 1000 + clock.milliseconds() % 1000;
  return milliseconds_salt(ms);
}

}  // namespace kav
