#include "share_list.h"

#include <algorithm>
#include <string>

namespace kav::kavfix {

Status parse_share_list(std::string_view text, std::span<const ShareKind> kinds, int max_percent,
                        std::vector<int>* percent) {
  std::vector<int> shares(kinds.size(), 0);
  std::vector<bool> seen(kinds.size(), false);
  // Items separated by commas; an empty one is refused like any other.
  for (size_t start = 0; !text.empty() && start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    if (item.empty()) return Status::Invalid("--faltas: item vazio");
    const size_t colon = item.find(':');
    const std::string_view name = item.substr(0, colon);
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const ShareKind& f) { return f.name == name; });
    if (kind == kinds.end())
      return Status::Invalid("--faltas: tipo de falta desconhecido: " + std::string(item));
    const size_t k = size_t(kind - kinds.begin());
    if (seen[k]) return Status::Invalid("--faltas: " + std::string(name) + " repetida");
    seen[k] = true;
    const std::string_view share = colon == std::string_view::npos ? "" : item.substr(colon + 1);
    if (share.empty() || share.size() > 2 ||
        share.find_first_not_of("0123456789") != std::string_view::npos)
      return Status::Invalid("--faltas: " + std::string(name) +
                             " pede uma parte inteira em %: " + std::string(item));
    shares[k] = std::stoi(std::string(share));
  }
  for (const bool bpai : {false, true}) {
    int total = 0;
    for (size_t k = 0; k < kinds.size(); ++k)
      if (bpai ? kinds[k].bpai : kinds[k].bpac) total += shares[k];
    if (total > max_percent)
      return Status::Invalid(std::string("--faltas: as faltas das linhas de ") +
                             (bpai ? "BPA-I" : "BPA-C") + " somam " + std::to_string(total) +
                             "%; o maximo e " + std::to_string(max_percent) + "%");
  }
  *percent = std::move(shares);
  return Status::Ok();
}

}  // namespace kav::kavfix
