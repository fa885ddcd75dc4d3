#include "bpa_line_composer.h"

#include <algorithm>

#include "identifiers.h"

namespace kav::kavfix {

namespace {

// The layout tables' name of each slot.
constexpr std::array<std::string_view, kBpaSlots> kSlotNames = {
    "PRDL_UPS",   "PRDL_CMP",   "PRDL_CNSME", "PRDL_CBO",   "PRDL_DTATE", "PRDL_FLH",
    "PRDL_SEQ",   "PRDL_PA",    "PRDL_CNSPA", "PRDL_SEXO",  "PRDL_IBGE",  "PRDL_CID",
    "PRDL_IDADE", "PRDL_QT_P",  "PRDL_CATEN", "PRDL_NAUT",  "PRDL_ORG",   "PRDL_NMPAC",
    "PRDL_DTNAS", "PRDL_RACA",  "PRDL_ETNIA", "PRDL_NACIO", "PRDL_SRV",   "PRDL_CSF",
    "PRDL_EQUIP", "PRDL_CNPJ",  "BPI_CEPPCN", "BPI_CDLOGR", "BPI_LOGPCN", "BPI_CPLPCN",
    "BPI_NUMPCN", "BPI_BAIRRO", "BPI_DDD",    "BPI_TEL",    "BPI_EMAIL",  "BPI_INE",
    "PRDL_CPFPC", "BPI_STRUA",  "BPI_SEMCPF", "PRDL_TIPO",
};

}  // namespace

BpaLineComposer::BpaLineComposer(BpaLayout layout, LineKind kind) {
  const bool current = layout == BpaLayout::kCurrent;
  const std::span<const LineField> fields = !current        ? former_fields()
                                            : kind == kBpac ? bpa_c_fields()
                                                            : bpa_i_fields();
  type_ = !current ? "" : kind == kBpac ? "02" : "03";
  kind_letter_ = kind == kBpac ? "C" : "I";
  width_ = type_.size();
  for (const LineField& f : fields) {
    const auto slot = std::find(kSlotNames.begin(), kSlotNames.end(), f.name);
    if (slot == kSlotNames.end()) continue;
    at_[size_t(slot - kSlotNames.begin())] = {size_t(f.position - 1), size_t(f.width)};
    width_ = std::max(width_, size_t(f.position - 1 + f.width));
  }
}

void BpaLineComposer::Start() {
  line_.assign(width_, ' ');
  line_.replace(0, type_.size(), type_);
  Put(kSlotKind, kind_letter_);
}

void BpaLineComposer::Put(BpaSlot slot, std::string_view value) {
  const Place p = at_[slot];
  const size_t n = std::min(value.size(), p.width);
  line_.replace(p.start, n, value.substr(0, n));
  std::fill_n(line_.begin() + std::ptrdiff_t(p.start + n), p.width - n, ' ');
}

void BpaLineComposer::PutNumber(BpaSlot slot, uint64_t value) {
  if (at_[slot].width > 0) Put(slot, digits(value, int(at_[slot].width)));
}

std::string_view BpaLineComposer::Get(BpaSlot slot) const {
  return std::string_view(line_).substr(at_[slot].start, at_[slot].width);
}

void BpaLineComposer::CopyFrom(std::string_view other, BpaSlot slot) {
  Put(slot, other.substr(at_[slot].start, at_[slot].width));
}

void compose(const BpaCLine& l, BpaLineComposer* c) {
  c->Start();
  c->Put(kSlotEstablishment, l.establishment);
  c->Put(kSlotCompetence, l.competence);
  c->Put(kSlotCbo, l.cbo);
  c->Put(kSlotSheet, l.sheet);
  c->Put(kSlotSequence, l.sequence);
  c->Put(kSlotProcedure, l.procedure);
  c->PutNumber(kSlotAge, uint64_t(l.age));
  c->PutNumber(kSlotQuantity, uint64_t(l.quantity));
  c->Put(kSlotOrigin, l.origin);
}

void compose(const BpaILine& l, BpaLineComposer* c) {
  c->Start();
  const std::pair<BpaSlot, const std::string*> texts[] = {
      {kSlotEstablishment, &l.establishment},
      {kSlotCompetence, &l.competence},
      {kSlotProfessional, &l.professional},
      {kSlotCbo, &l.cbo},
      {kSlotDate, &l.date},
      {kSlotSheet, &l.sheet},
      {kSlotSequence, &l.sequence},
      {kSlotProcedure, &l.procedure},
      {kSlotPatientCns, &l.patient_cns},
      {kSlotSex, &l.sex},
      {kSlotMunicipality, &l.municipality},
      {kSlotCid, &l.cid},
      {kSlotCare, &l.care},
      {kSlotAuthorization, &l.authorization},
      {kSlotOrigin, &l.origin},
      {kSlotName, &l.name},
      {kSlotBirthDate, &l.birth_date},
      {kSlotRace, &l.race},
      {kSlotEthnicGroup, &l.ethnic_group},
      {kSlotNationality, &l.nationality},
      {kSlotService, &l.service},
      {kSlotServiceClass, &l.service_class},
      {kSlotTeam, &l.team},
      {kSlotSupplier, &l.supplier},
      {kSlotCep, &l.cep},
      {kSlotStreetType, &l.street_type},
      {kSlotStreet, &l.street},
      {kSlotComplement, &l.complement},
      {kSlotNumber, &l.number},
      {kSlotDistrict, &l.district},
      {kSlotDdd, &l.ddd},
      {kSlotPhone, &l.phone},
      {kSlotEmail, &l.email},
      {kSlotIne, &l.ine},
      {kSlotPatientCpf, &l.patient_cpf},
      {kSlotHomeless, &l.homeless},
      {kSlotWithoutCpf, &l.without_cpf},
  };
  for (const auto& [slot, text] : texts) c->Put(slot, *text);
  c->PutNumber(kSlotAge, uint64_t(l.age));
  c->PutNumber(kSlotQuantity, uint64_t(l.quantity));
}

}  // namespace kav::kavfix
