#include "production_faults.h"

#include <algorithm>
#include <vector>

#include "share_list.h"

namespace kav::kavfix {

const std::array<FaultKind, kFaultKinds> kFaultTable = {{
    {Fault::kMaximum, "maximo", false, true, "um procedimento de BPA-I com PA_QTDMAX no orcamento"},
    {Fault::kWindow, "janela", true, true, ""},
    {Fault::kSequence, "sequencia", true, true, ""},
    {Fault::kName, "nome", false, true, ""},
    {Fault::kCard, "cns", false, true, ""},
    {Fault::kProfessional, "profissional", true, true,
     "um CBO da tabela que nenhum profissional seu tenha"},
    {Fault::kTeam, "equipe", false, true,
     "um profissional de equipe cujo periodo (S_EQUIPE) nao cubra a competencia toda"},
    {Fault::kSex, "sexo", false, true, "um procedimento de BPA-I de um so sexo no orcamento"},
}};

namespace {

size_t position(Fault fault) {
  for (size_t k = 0; k < kFaultTable.size(); ++k)
    if (kFaultTable[k].fault == fault) return k;
  return kFaultTable.size();
}

}  // namespace

const FaultKind& fault_kind(Fault fault) { return kFaultTable[position(fault)]; }

Status parse_fault_shares(std::string_view text, FaultShares* out) {
  return FaultShares::Parse(text, kMaxFaultPercent, out);
}

}  // namespace kav::kavfix
