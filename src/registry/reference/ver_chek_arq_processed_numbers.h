// Integrity of the kit's tables of numbers already processed (FXAPAC,
// FXRAAS) and of the record counts the kit states in its "57" rows of
// S_CDN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

// Nothing is tested before movement 200904. With APACs in the movement the
// rows of FXAPAC (and from 201406 of FXRAAS) must carry their integrity
// value; then every counted table must hold the number of records its "57"
// row states. The first failure is shown (waiting for a key) and answered
// false.
bool VER_CHEK_ARQ();

// The integrity value of a processed-range row, as 15 digits: the range
// ends, the record number, the movement, the control value (in hundredths)
// and the code of the 7th character of the kit version, times 13 / 7.
std::string processed_range_sum(std::string_view first, std::string_view last, uint32_t recno,
                                std::string_view movement, int64_t control_hundredths,
                                std::string_view kit_version);

// FX_SKSUM as stored: characters 1-10 and 11-15 each scrambled by CRIPTA.
std::string scramble_range_sum(std::string_view digits15);
// The inverse of scramble_range_sum.
std::string unscramble_range_sum(std::string_view stored);

}  // namespace kav
