#include "raas_file_faults.h"

#include <string>

namespace kav::kavfix {

const std::array<RaasFileFaultKind, kRaasFileFaultKinds> kRaasFileFaultTable = {{
    {RaasFileFault::kCheck, "verificador"},
    {RaasFileFault::kCount, "quantidade"},
    {RaasFileFault::kRepeated, "repetida"},
    {RaasFileFault::kUnit, "uf"},
}};

Status parse_raas_file_faults(std::string_view text, RaasFileFaultShares* out) {
  RaasFileFaultShares shares;
  KAV_RETURN_IF_ERROR(RaasFileFaultShares::Parse(text, int(kRaasFileFaultKinds) * 99, &shares));
  if (shares.total(false) > kMaxRaasFileFaultPercent)
    return Status::Invalid("--faltas: as faltas dos registros somam " +
                           std::to_string(shares.total(false)) + "%; o maximo e " +
                           std::to_string(kMaxRaasFileFaultPercent) + "%");
  *out = shares;
  return Status::Ok();
}

}  // namespace kav::kavfix
