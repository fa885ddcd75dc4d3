// The value of a --faltas option: kinds of fault by name, each with the
// whole percent of lines that carry it ("janela:3,sequencia:2").
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

// A kind of fault: its name and the kinds of line (BPA-C, BPA-I) it
// applies to.
struct ShareKind {
  std::string_view name;
  bool bpac, bpai;
};

// Reads `text` against `kinds`: `percent` gets one share per kind (0 for
// those not given). An empty text asks for none; an empty item, an unknown
// or repeated kind, a share that is not a whole number of at most two
// digits and shares of one kind of line summing above `max_percent` are
// refused.
Status parse_share_list(std::string_view text, std::span<const ShareKind> kinds, int max_percent,
                        std::vector<int>* percent);

}  // namespace kav::kavfix
