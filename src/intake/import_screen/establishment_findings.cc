#include "intake/import_screen/establishment_findings.h"

#include "consistency/rules/f_exuid_establishment.h"

namespace kav {

std::string_view EstablishmentFindings::of(std::string_view cnes) {
  const auto known = known_.find(std::string(cnes));
  if (known != known_.end()) return known->second;
  if (known_.size() >= kMaxRemembered) known_.clear();
  const std::string_view code = F_EXUID(cnes);
  const std::string_view text = code == "0"   ? std::string_view()
                                : code == "4" ? "ESTABELECIMENTO DESATIVADO"
                                              : unknown_;
  known_.emplace(std::string(cnes), text);
  return text;
}

}  // namespace kav
