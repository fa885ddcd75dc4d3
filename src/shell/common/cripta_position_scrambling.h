// Position-shift scrambling of short stored texts: each byte moves by an
// amount that depends on its position, so the same character reads
// differently along the text.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// Byte i (from 1) becomes its code plus 113 + 3 x i (i even) or
// 113 + 7 x i (i odd), modulo 256; the length is kept.
std::string CRIPTA(std::string_view text);

// The inverse of CRIPTA.
std::string DECRIPTA(std::string_view scrambled);

}  // namespace kav
