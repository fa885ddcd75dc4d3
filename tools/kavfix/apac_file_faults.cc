#include "apac_file_faults.h"

#include <string>

namespace kav::kavfix {

const std::array<ApacFileFaultKind, kApacFileFaultKinds> kApacFileFaultTable = {{
    {ApacFileFault::kRepeatedApac, "repetida", true, false},
    {ApacFileFault::kRepeatedMain, "principal", true, false},
    {ApacFileFault::kRepeatedSecondary, "secundario", true, false},
    {ApacFileFault::kContinuation, "continuacao", false, true},
    {ApacFileFault::kQuantity, "quantidade", true, true},
    {ApacFileFault::kUnit, "uf", true, true},
}};

Status parse_apac_file_faults(std::string_view text, ApacFileFaultShares* out) {
  ApacFileFaultShares shares;
  KAV_RETURN_IF_ERROR(ApacFileFaultShares::Parse(text, int(kApacFileFaultKinds) * 99, &shares));
  if (shares.total(false) > kMaxApacFileFaultPercent)
    return Status::Invalid("--faltas: as faltas das APACs somam " + std::to_string(shares.total(false)) +
                           "%; o maximo e " + std::to_string(kMaxApacFileFaultPercent) + "%");
  *out = shares;
  return Status::Ok();
}

}  // namespace kav::kavfix
