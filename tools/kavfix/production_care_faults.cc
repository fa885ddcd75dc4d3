#include "production_care_faults.h"

#include <string>
#include <vector>

#include "share_list.h"

namespace kav::kavfix {

namespace {

// The share list's own bound, past any sum of shares: the bound of each
// kind of record is tested here, in its own words.
constexpr int kUnbounded = 1000;

}  // namespace

const std::array<CareFaultKind, kCareFaultKinds> kCareFaultTable = {{
    {CareFault::kChain, "continuidade", true, false, "APACs do historico (--apac-historico)"},
    {CareFault::kClosed, "encerrada", true, false, "APACs do historico (--apac-historico)"},
    {CareFault::kDeath, "obito", true, false, "APACs do historico (--apac-historico)"},
    {CareFault::kVariable, "variavel", true, false, ""},
    {CareFault::kQuota, "cota", true, false,
     "os procedimentos de LMC e de trastuzumabe no catalogo (S_PA)"},
    {CareFault::kSimultaneous, "simultanea", true, true, ""},
    {CareFault::kEpisode, "episodio", false, true, "RAAS do historico (--raas-historico)"},
    {CareFault::kCpfOnly, "cpf", true, true, ""},
}};

int CareFaultShares::of(CareFault fault) const {
  for (size_t k = 0; k < kCareFaultKinds; ++k)
    if (kCareFaultTable[k].fault == fault) return percent[k];
  return 0;
}

Status parse_production_faults(std::string_view text, FaultShares* bpa, CareFaultShares* care) {
  // The items of each table, in the order given.
  std::string bpa_text, care_text;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::string_view name = item.substr(0, item.find(':'));
    bool of_care = false;
    for (const CareFaultKind& k : kCareFaultTable) of_care = of_care || k.name == name;
    std::string& to = of_care ? care_text : bpa_text;
    to += (to.empty() ? "" : ",") + std::string(item);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return Status::Invalid("--faltas: item vazio");
  }
  KAV_RETURN_IF_ERROR(parse_fault_shares(bpa_text, bpa));
  // The two kinds of record, as the share list's two kinds of line.
  std::array<ShareKind, kCareFaultKinds> kinds;
  for (size_t k = 0; k < kCareFaultKinds; ++k)
    kinds[k] = {kCareFaultTable[k].name, kCareFaultTable[k].apac, kCareFaultTable[k].raas};
  std::vector<int> percent;
  KAV_RETURN_IF_ERROR(parse_share_list(care_text, kinds, kUnbounded, &percent));
  for (const bool raas : {false, true}) {
    int total = 0;
    for (size_t k = 0; k < kCareFaultKinds; ++k)
      if (raas ? kinds[k].bpai : kinds[k].bpac) total += percent[k];
    if (total > kMaxFaultPercent)
      return Status::Invalid(std::string("--faltas: as faltas de ") + (raas ? "RAAS" : "APAC") +
                             " somam " + std::to_string(total) + "%; o maximo e " +
                             std::to_string(kMaxFaultPercent) + "%");
  }
  CareFaultShares shares;
  std::copy(percent.begin(), percent.end(), shares.percent.begin());
  *care = shares;
  return Status::Ok();
}

}  // namespace kav::kavfix
