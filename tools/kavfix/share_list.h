// The value of a --faltas option: kinds of fault by name, each with the
// whole percent of lines that carry it ("janela:3,sequencia:2").
#pragma once

#include <algorithm>
#include <array>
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

// The shares, in percent, of the kinds of a fault table: rows with their
// `fault`, `name`, `bpac` and `bpai`, indexed as the table.
template <typename Kind, size_t N, const std::array<Kind, N>& kTable>
struct FaultShareTable {
  using Fault = decltype(Kind::fault);
  std::array<int, N> percent{};

  int of(Fault fault) const {
    for (size_t k = 0; k < N; ++k)
      if (kTable[k].fault == fault) return percent[k];
    return 0;
  }
  // The sum of the shares of the kinds that apply to BPA-C (or BPA-I) lines.
  int total(bool bpai) const {
    int sum = 0;
    for (size_t k = 0; k < N; ++k)
      if (bpai ? kTable[k].bpai : kTable[k].bpac) sum += percent[k];
    return sum;
  }
  // Reads `text` (see parse_share_list) into `out`.
  static Status Parse(std::string_view text, int max_percent, FaultShareTable* out) {
    std::array<ShareKind, N> kinds;
    for (size_t k = 0; k < N; ++k) kinds[k] = {kTable[k].name, kTable[k].bpac, kTable[k].bpai};
    std::vector<int> percent;
    KAV_RETURN_IF_ERROR(parse_share_list(text, kinds, max_percent, &percent));
    FaultShareTable shares;
    std::copy(percent.begin(), percent.end(), shares.percent.begin());
    *out = shares;
    return Status::Ok();
  }
};

}  // namespace kav::kavfix
