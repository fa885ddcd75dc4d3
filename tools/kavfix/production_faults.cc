#include "production_faults.h"

#include <algorithm>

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

int FaultShares::of(Fault fault) const {
  const size_t k = position(fault);
  return k < percent.size() ? percent[k] : 0;
}

int FaultShares::total(bool bpai) const {
  int sum = 0;
  for (size_t k = 0; k < kFaultTable.size(); ++k)
    if (bpai ? kFaultTable[k].bpai : kFaultTable[k].bpac) sum += percent[k];
  return sum;
}

Status parse_fault_shares(std::string_view text, FaultShares* out) {
  FaultShares shares;
  std::array<bool, kFaultKinds> seen{};
  // Items separated by commas; an empty one is refused like any other.
  for (size_t start = 0; !text.empty() && start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    if (item.empty()) return Status::Invalid("--faltas: item vazio");
    const size_t colon = item.find(':');
    const std::string_view name = item.substr(0, colon);
    const auto kind = std::find_if(kFaultTable.begin(), kFaultTable.end(),
                                   [&](const FaultKind& f) { return f.name == name; });
    if (kind == kFaultTable.end())
      return Status::Invalid("--faltas: tipo de falta desconhecido: " + std::string(item));
    const size_t k = size_t(kind - kFaultTable.begin());
    if (seen[k]) return Status::Invalid("--faltas: " + std::string(name) + " repetida");
    seen[k] = true;
    const std::string_view share = colon == std::string_view::npos ? "" : item.substr(colon + 1);
    if (share.empty() || share.size() > 2 ||
        share.find_first_not_of("0123456789") != std::string_view::npos)
      return Status::Invalid("--faltas: " + std::string(name) +
                             " pede uma parte inteira em %: " + std::string(item));
    shares.percent[k] = std::stoi(std::string(share));
  }
  for (const bool bpai : {false, true}) {
    if (shares.total(bpai) > kMaxFaultPercent)
      return Status::Invalid(std::string("--faltas: as faltas das linhas de ") +
                             (bpai ? "BPA-I" : "BPA-C") + " somam " +
                             std::to_string(shares.total(bpai)) + "%; o maximo e " +
                             std::to_string(kMaxFaultPercent) + "%");
  }
  *out = shares;
  return Status::Ok();
}

}  // namespace kav::kavfix
