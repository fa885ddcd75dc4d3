#include "demo_bpa.h"

#include <map>

#include "bpa_file_stream.h"
#include "bpa_line_composer.h"
#include "identifiers.h"
#include "reference_kit.h"
#include "shell/toolkit/header.h"

namespace kav::kavfix {

namespace {

// The demo registry kit's establishments are cnes_code(200000 + i); its
// professional p has the card cns_code(p + 1), and professional i works at
// establishment i as 225125 (links 0 to 5 of the kit).
std::string establishment(int i) { return cnes_code(200000 + uint64_t(i)); }
std::string professional(int p) { return cns_code(uint64_t(p) + 1); }
constexpr const char* kOccupation = "225125";

// Procedures of the demo kit: a specialised consultation (maximum 1) that
// excludes the emergency care for the same patient ("97"), and the
// mammography of women from 50 to 69.
constexpr const char* kConsultation = "0301010072";
constexpr const char* kEmergency = "0301060061";
constexpr const char* kMammography = "0204030188";

// Writes lines of both kinds, each establishment's keys in turn.
class DemoLines {
 public:
  DemoLines(BpaFileStream* stream, const std::string& competence)
      : stream_(*stream), competence_(competence) {}

  Status Add(BpaCLine l) {
    Key(kBpac, l.establishment, &l.sheet, &l.sequence);
    compose(l, &c_);
    return Write(c_);
  }

  Status Add(BpaILine l) {
    Key(kBpai, l.establishment, &l.sheet, &l.sequence);
    compose(l, &i_);
    return Write(i_);
  }

  BpaCLine Consolidated(int e, int quantity) const {
    BpaCLine l;
    l.establishment = establishment(e);
    l.competence = competence_;
    l.cbo = kOccupation;
    l.procedure = kConsultation;
    l.age = 40;
    l.quantity = quantity;
    l.origin = "BPA";
    return l;
  }

  // A line of patient `n` (female when `n` is even) of `age`.
  BpaILine Individual(int e, int n, const char* procedure, int age) const {
    BpaILine l;
    l.establishment = establishment(e);
    l.competence = competence_;
    l.professional = professional(e);
    l.cbo = kOccupation;
    l.date = competence_ + digits(uint64_t(1 + n % 28), 2);
    l.procedure = procedure;
    l.patient_cns = cns_code(7000000000ull + uint64_t(n));
    l.patient_cpf = cpf_code(800000000ull + uint64_t(n));
    l.name = "PACIENTE DEMO " + std::to_string(n);
    l.birth_date = digits(uint64_t(std::stoi(competence_.substr(0, 4)) - age - 1), 4) + "1231";
    l.sex = n % 2 == 0 ? "F" : "M";
    l.municipality = kDemoMunicipality;
    l.race = "01";
    l.nationality = "010";
    l.care = "01";
    l.street = "RUA DAS PALMEIRAS";
    l.number = std::to_string(10 + n);
    l.district = "CENTRO";
    l.homeless = l.without_cpf = "N";
    l.age = age;
    l.quantity = 1;
    l.origin = "BPA";
    return l;
  }

 private:
  void Key(LineKind kind, const std::string& e, std::string* sheet, std::string* sequence) {
    const int n = used_[{kind, e}]++;
    *sheet = digits(uint64_t(n / 20 + 1), 3);
    *sequence = digits(uint64_t(n % 20 + 1), 2);
  }

  Status Write(const BpaLineComposer& c) {
    return stream_.Add(c.line(), c.Get(kSlotQuantity), c.Get(kSlotProcedure),
                       c.Get(kSlotSequence) == "01");
  }

  BpaFileStream& stream_;
  std::string competence_;
  BpaLineComposer c_{BpaLayout::kCurrent, kBpac}, i_{BpaLayout::kCurrent, kBpai};
  std::map<std::pair<int, std::string>, int> used_;
};

Status demo_lines(DemoLines& d, const std::string& competence) {
  // Clean consolidated lines of four establishments, and one six months
  // old, which the import rejects.
  for (int e = 0; e < 4; ++e)
    for (int k = 0; k < 3; ++k) KAV_RETURN_IF_ERROR(d.Add(d.Consolidated(e, 1 + (e + k) % 5)));
  BpaCLine old = d.Consolidated(0, 2);
  old.competence = competence.substr(0, 4) + "05";
  KAV_RETURN_IF_ERROR(d.Add(old));
  // Clean individual lines of the first establishment, and one without
  // the patient's name, which the import lists and takes.
  for (int n = 1; n <= 20; ++n)
    KAV_RETURN_IF_ERROR(d.Add(d.Individual(0, n, kConsultation, 20 + n)));
  BpaILine nameless = d.Individual(0, 21, kConsultation, 33);
  nameless.name.clear();
  KAV_RETURN_IF_ERROR(d.Add(nameless));
  // Patient 22: the consultation and the emergency care it excludes.
  KAV_RETURN_IF_ERROR(d.Add(d.Individual(0, 22, kConsultation, 45)));
  KAV_RETURN_IF_ERROR(d.Add(d.Individual(0, 22, kEmergency, 45)));
  // Patient 23: two consultations where one is the most.
  BpaILine twice = d.Individual(0, 23, kConsultation, 52);
  twice.quantity = 2;
  KAV_RETURN_IF_ERROR(d.Add(twice));
  // Patient 25, a man of 55: a mammography at the establishment with the
  // service it asks (121, class 003).
  BpaILine man = d.Individual(1, 25, kMammography, 55);
  man.service = "121";
  man.service_class = "003";
  return d.Add(man);
}

}  // namespace

std::string demo_bpa_name(const std::string& competence) {
  return "PADEMO." + month_abbreviation(competence);
}

Status write_demo_bpa(const std::string& folder, const std::string& competence) {
  BpaFileHeading h;
  h.origin = find_bpa_origin("BPA");
  h.competence = competence;
  h.body_name = "SECRETARIA MUNICIPAL DE SAUDE";
  h.body_abbreviation = "SMS";
  h.body_cnpj = cnpj_code(46395000);
  h.destination = std::string("SECRETARIA MUNICIPAL DE SAUDE DE ") + kDemoMunicipalityName;
  h.destination_kind = 'M';
  BpaFileStream stream(folder + "/IMPORTA/" + demo_bpa_name(competence), h);
  KAV_RETURN_IF_ERROR(stream.Open());
  DemoLines lines(&stream, competence);
  KAV_RETURN_IF_ERROR(demo_lines(lines, competence));
  return stream.Finish();
}

}  // namespace kav::kavfix
