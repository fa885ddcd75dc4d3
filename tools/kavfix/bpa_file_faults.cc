#include "bpa_file_faults.h"

#include <algorithm>
#include <string>
#include <vector>

#include "share_list.h"

namespace kav::kavfix {

const std::array<BpaFileFaultKind, kBpaFileFaultKinds> kBpaFileFaultTable = {{
    {BpaFileFault::kCompetenceText, "competencia", true, true},
    {BpaFileFault::kSheetText, "folha", true, true},
    {BpaFileFault::kSequenceText, "sequencia", true, true},
    {BpaFileFault::kWindow, "janela", true, true},
    {BpaFileFault::kMonth13, "mes13", true, true},
    {BpaFileFault::kRepeated, "repetida", true, true},
    {BpaFileFault::kQzf, "qzf", true, false},
    {BpaFileFault::kEstablishment, "estabelecimento", true, true},
    {BpaFileFault::kDeactivated, "desativado", true, true},
    {BpaFileFault::kProfessional, "cnsprof", false, true},
    {BpaFileFault::kCbo, "cbo", true, true},
    {BpaFileFault::kName, "nome", false, true},
    {BpaFileFault::kMunicipality, "municipio", false, true},
    {BpaFileFault::kSex, "sexo", false, true},
    {BpaFileFault::kQuantity, "quantidade", true, true},
}};

int BpaFileFaultShares::of(BpaFileFault fault) const {
  for (size_t k = 0; k < kBpaFileFaultTable.size(); ++k)
    if (kBpaFileFaultTable[k].fault == fault) return percent[k];
  return 0;
}

int BpaFileFaultShares::total(bool bpai) const {
  int sum = 0;
  for (size_t k = 0; k < kBpaFileFaultTable.size(); ++k)
    if (bpai ? kBpaFileFaultTable[k].bpai : kBpaFileFaultTable[k].bpac) sum += percent[k];
  return sum;
}

Status parse_bpa_file_faults(std::string_view text, BpaFileFaultShares* out) {
  std::array<ShareKind, kBpaFileFaultKinds> kinds;
  for (size_t k = 0; k < kBpaFileFaultTable.size(); ++k)
    kinds[k] = {kBpaFileFaultTable[k].name, kBpaFileFaultTable[k].bpac, kBpaFileFaultTable[k].bpai};
  std::vector<int> percent;
  KAV_RETURN_IF_ERROR(parse_share_list(text, kinds, kMaxBpaFileFaultPercent, &percent));
  BpaFileFaultShares shares;
  std::copy(percent.begin(), percent.end(), shares.percent.begin());
  *out = shares;
  return Status::Ok();
}

}  // namespace kav::kavfix
