// The finding an import's verification lists for a line's establishment:
// blank or unknown (the text the import gives it), or deactivated
// ("ESTABELECIMENTO DESATIVADO"); "" for an active one. Remembered per
// code, up to a bound, since the lines of one establishment come together.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kav {

class EstablishmentFindings {
 public:
  explicit EstablishmentFindings(std::string_view unknown) : unknown_(unknown) {}

  std::string_view of(std::string_view cnes);

 private:
  static constexpr size_t kMaxRemembered = 100000;
  std::string_view unknown_;
  std::unordered_map<std::string, std::string_view> known_;
};

}  // namespace kav
