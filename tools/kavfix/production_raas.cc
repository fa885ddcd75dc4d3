#include "production_raas.h"

#include <algorithm>

#include "identifiers.h"
#include "production_care_records.h"
#include "production_catalogue.h"

namespace kav::kavfix {

const char* const kRasColumns =
    "RA_INSRG, RA_UID, RA_CMP, RA_CPFPCT, RA_CNSPCT, RA_DTINIC, RA_DTFIM, RA_NMPCN, RA_NPRONT, "
    "RA_NACPCN, RA_MAEPCN, RA_NOMERE, RA_LOGPCN, RA_NUMPCN, RA_CEPPCN, RA_MUNPCN, RA_DTNASC, "
    "RA_SEXPCN, RA_RACA, RA_TELEF, RA_CATEND, RA_CIDPRI, RA_PCNORI, RA_CODESF, RA_DESTPCT, RA_ORG, "
    "RA_STRUA, RA_USUDRGA, RA_RMS, RA_DTGER, RA_FLER, RA_INERPP, RA_MVM, RA_CDLOGR, RA_BAIRRO, "
    "RA_SEMCPF, RA_MOTCOB";
const char* const kRapaColumns =
    "RAPA_INSRG, RAPA_UID, RAPA_CMP, RAPA_CPFPC, RAPA_CNSPC, RAPA_DTINI, RAPA_PA, RAPA_CBO, "
    "RAPA_CNSEX, RAPA_DTREA, RAPA_EQUIP, RAPA_QT_P, RAPA_QT_A, RAPA_ORG, RAPA_CID, RAPA_LREX, "
    "RAPA_MVM, RAPA_FLPA, RAPA_FLEMA, RAPA_FLCBO, RAPA_FLQT, RAPA_FLER, RAPA_TPFIN, RAPA_INE, "
    "RAPA_SEMCP, RAPA_SRV, RAPA_CSF";

namespace {

constexpr uint64_t kHistorySerial = 1000000, kOpenSerial = 5000000;
constexpr uint64_t kPatientCns = 7000000000ull, kPatientCpf = 850000000ull;
// Rows of a record: 1 to 19, performed from the 3rd of the competence on.
constexpr uint64_t kMostRows = 19;
constexpr int kFirstRowDay = 3;
// The first competence whose records carry the patient's CPF.
constexpr const char* kCpfCompetence = "202404";
// The exit reason of every record: a stay.
constexpr const char* kStay = "21";
enum Stream : uint64_t { kPlace = 32, kProcedure, kRows };

struct Sketch {
  size_t mv = 0;
  uint64_t serial = 0, patient = 0;
  bool home = true;
  const CareEstablishment* at = nullptr;
  std::string start, end;  // dates
  bool cpf_only = false;
  CareFault fault = CareFault::kNone;
};

}  // namespace

RaasProduction::RaasProduction(const CarePlan& plan, uint64_t open, uint64_t history,
                               const CareFaultShares& faults)
    : plan_(plan), open_(open), history_(history) {
  for (size_t k = 0; k < kCareFaultKinds; ++k)
    for (int n = 0; n < faults.percent[k] && faults_.size() < CareMaker::kBlockPairs; ++n)
      if (kCareFaultTable[k].raas) faults_.push_back(kCareFaultTable[k].fault);
  faults_.resize(CareMaker::kBlockPairs, CareFault::kNone);
}

Status RaasProduction::Create(const CarePlan& plan, uint64_t open, uint64_t history,
                              const CareFaultShares& faults, std::unique_ptr<RaasProduction>* out) {
  if (open > kMaxRaas)
    return Status::Invalid("--raas deve ficar entre 0 e " + std::to_string(kMaxRaas));
  if (history > kMaxRaasHistory)
    return Status::Invalid("--raas-historico deve ficar entre 0 e " +
                           std::to_string(kMaxRaasHistory));
  if (open + history == 0) {
    *out = nullptr;
    return Status::Ok();
  }
  if (plan.home.empty() && plan.psychosocial.empty())
    return Status::Invalid(
        "nenhum estabelecimento tem no orcamento procedimento de RAAS (PA_DOC de atencao "
        "domiciliar ou psicossocial) com profissional que o faca");
  for (const CareFaultKind& k : kCareFaultTable) {
    if (!k.raas || faults.of(k.fault) == 0 || open == 0) continue;
    if (k.fault == CareFault::kEpisode && history < 3)
      return Status::Invalid("a falta " + std::string(k.name) + " de RAAS pede " +
                             std::string(k.needs));
    if (k.fault == CareFault::kSimultaneous && plan.home.empty())
      return Status::Invalid(
          "a falta simultanea de RAAS pede um estabelecimento de atencao domiciliar");
    if (k.fault == CareFault::kCpfOnly && plan.basis.competence < kCpfCompetence)
      return Status::Invalid(std::string("a falta cpf de RAAS pede competencia desde ") +
                             kCpfCompetence);
    // Home care asks the patient's CNS; a patient known by the CPF alone
    // comes in psychosocial care.
    if (k.fault == CareFault::kCpfOnly && plan.psychosocial.empty())
      return Status::Invalid("a falta cpf de RAAS pede um estabelecimento de atencao psicossocial");
  }
  out->reset(new RaasProduction(plan, open, history, faults));
  return Status::Ok();
}

namespace {

class RaasMaker : public CareMaker {
 public:
  using CareMaker::CareMaker;

  CareFault fault(uint64_t i) const {
    const CareFault f = placed_fault(i);
    return f == CareFault::kEpisode && i >= in_movement(2) ? CareFault::kNone : f;
  }

  // Pairs of records alternate between the programs; a pair of
  // simultaneous records is of home care, one with a CPF-only patient of
  // psychosocial care.
  bool home(size_t mv, uint64_t i) const {
    if (plan_.home.empty()) return false;
    if (plan_.psychosocial.empty()) return true;
    if (mv == 3 && fault(i | 1) == CareFault::kCpfOnly) return false;
    return (i / 2) % 2 == 0 || (mv == 3 && fault(i | 1) == CareFault::kSimultaneous);
  }

  Sketch Fresh(size_t mv, uint64_t i) const {
    Sketch s;
    s.mv = mv;
    s.serial = s.patient = (mv == 3 ? kOpenSerial : kHistorySerial * (mv + 1)) + i;
    s.home = home(mv, i);
    const std::vector<CareEstablishment>& list = s.home ? plan_.home : plan_.psychosocial;
    s.at = &list[plan_.draw(kPlace * 4 + mv, i) % list.size()];
    s.start = day_of(plan_.movements[mv], 1);
    s.end = day_of(plan_.movements[mv], 28);
    return s;
  }

  Sketch History(size_t mv, uint64_t k) const {
    Sketch s = Fresh(mv, k);
    // An episode the open movement goes on with has no end yet.
    if (mv == 2 && k < open_ && fault(k) == CareFault::kEpisode) s.end.clear();
    return s;
  }

  Sketch Open(uint64_t i) const {
    const CareFault f = fault(i);
    Sketch s;
    if (f == CareFault::kEpisode) {
      s = History(2, i);
      s.mv = 3;
    } else if (f == CareFault::kSimultaneous) {
      // The patient and establishment of the record before, started a day later.
      s = Fresh(3, i - 1);
      s.serial = kOpenSerial + i;
      s.start = day_of(plan_.movements[3], 2);
    } else {
      s = Fresh(3, i);
    }
    s.cpf_only = f == CareFault::kCpfOnly;
    s.fault = f;
    return s;
  }

  // The first procedure of `list` from `at` on that fits the patient; the
  // record's main one, which does, when none other does.
  const BasisProcedure& Fitting(const std::vector<uint32_t>& list, uint64_t at,
                                const BasisProcedure& main, const CarePatient& who) const {
    for (size_t k = 0; k < list.size(); ++k) {
      const BasisProcedure& p = plan_.basis.procedures[list[(at + k) % list.size()]];
      if (fits(p, who)) return p;
    }
    return main;
  }

  // The service and class (6 characters) a row comes from: one of the
  // establishment's that the procedure lists, any of them when it lists
  // none.
  static std::string ServiceOf(const BasisEstablishment& u, const BasisProcedure& p) {
    for (const std::string& s : u.services)
      if (p.services.empty() || among(p.services, s)) return s;
    return std::string(6, ' ');
  }

  uint64_t rows(const Sketch& s) const {
    return 1 + plan_.draw(kRows * 4 + s.mv, s.serial) % kMostRows;
  }

  CareRecord Record(const Sketch& s) const {
    const ProductionBasis& b = plan_.basis;
    const BasisEstablishment& u = b.establishments[s.at->index];
    const std::string& month = plan_.movements[s.mv];
    const std::vector<uint32_t>& list = s.home ? s.at->home : s.at->psychosocial;
    const uint64_t first = plan_.draw(kProcedure * 4 + s.mv, s.serial);
    const BasisProcedure& main = b.procedures[list[first % list.size()]];
    const CarePatient who = care_patient(main, s.patient, month);
    const std::string instrument = s.home ? "AD " : "PSI";
    const std::string cns = s.cpf_only ? "" : cns_code(kPatientCns + s.patient);
    const std::string cpf = month >= kCpfCompetence ? cpf_code(kPatientCpf + s.patient) : "";
    const std::string name = std::to_string(s.patient);
    const bool open = s.mv == 3;
    CareRecord r;
    r.fault = s.fault;
    r.header = {instrument,
                u.cnes,
                month,
                cpf,
                cns,
                s.start,
                s.end,
                "PACIENTE RAAS " + name,
                digits(s.patient, 10),
                "010",
                "MAE RAAS " + name,
                "RESPONSAVEL RAAS " + name,
                "RUA DAS RAAS",
                digits(s.patient % 9999 + 1, 5),
                u.cep,
                u.municipality,
                who.birth,
                who.sex,
                b.race,
                digits(1130000000 + s.patient % 60000000, 11),
                "01",
                b.any_cid,
                "01",
                "N",
                "01",
                "RAS",
                "N",
                "N",
                "0001",
                day_of(month, 1),
                open ? "WW" : "",
                "N",
                month,
                b.street_type,
                "CENTRO",
                "N",
                kStay};
    const uint64_t count = rows(s);
    for (uint64_t k = 0; k < count; ++k) {
      const BasisProcedure& p = Fitting(list, first + k, main, who);
      const int signer = std::max(0, plan_.professional(s.at->index, p, s.home));
      const BasisProfessional& f = u.professionals[size_t(signer)];
      const std::string service = ServiceOf(u, p);
      r.rows.push_back({instrument,
                        u.cnes,
                        month,
                        cpf,
                        cns,
                        s.start,
                        p.code,
                        f.cbo,
                        f.cns,
                        day_of(month, kFirstRowDay + int(k)),
                        f.team,
                        "1",
                        open ? "0" : "1",
                        "RAS",
                        p.cid.empty() ? b.any_cid : p.cid,
                        s.home ? "" : "C",
                        month,
                        "0",
                        "0",
                        "0",
                        "0",
                        "0",
                        p.financing,
                        f.ine,
                        "N",
                        service.substr(0, 3),
                        service.substr(3)});
    }
    return r;
  }
};

}  // namespace

Status RaasProduction::each(const CareTake& take) const {
  const RaasMaker m(plan_, open_, history_, faults_);
  return each_sketch(m, open_, [&](const auto& s) { return take(m.Record(s)); });
}

uint64_t RaasProduction::row_count() const {
  const RaasMaker m(plan_, open_, history_, faults_);
  uint64_t rows = 0;
  (void)each_sketch(m, open_, [&](const auto& s) {
    rows += m.rows(s);
    return Status::Ok();
  });
  return rows;
}

}  // namespace kav::kavfix
