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

Status parse_bpa_file_faults(std::string_view text, BpaFileFaultShares* out) {
  return BpaFileFaultShares::Parse(text, kMaxBpaFileFaultPercent, out);
}

}  // namespace kav::kavfix
