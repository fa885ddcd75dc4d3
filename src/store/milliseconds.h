// The salt of the record checksums: two digits of the clock.
#pragma once

#include <cstdint>
#include <string>

namespace kav {

// The tenths and hundredths of the second of the time of day: the two
// characters before the last of the count of milliseconds since midnight
// written in decimal (45296789 gives "78"). A count of fewer than three
// digits gives itself in two digits (7 gives "07").
std::string MILLISECONDS();

// The same for a given count.
std::string milliseconds_salt(int64_t ms_since_midnight);

}  // namespace kav
