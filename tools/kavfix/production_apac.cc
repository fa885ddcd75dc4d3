#include "production_apac.h"

#include <algorithm>

#include "identifiers.h"
#include "production_care_records.h"

namespace kav::kavfix {

const char* const kApaColumns =
    "APA_UID, APA_NUM, APA_EMISSA, APA_DTINIC, APA_DTFIM, APA_TPATEN, APA_TPAPAC, APA_NMPCN, "
    "APA_UFPCN, APA_MAEPCN, APA_LOGPCN, APA_NUMPCN, APA_CEPPCN, APA_MUNPCN, APA_DTNASC, "
    "APA_SEXPCN, APA_VARIA, APA_NMRES, APA_MOTCOB, APA_DTOBAL, APA_NMDIR, APA_CMP, APA_MVM, "
    "APA_RMS, APA_DTGER, APA_FLER, APA_INERPP, APA_PRIPAL, APA_CPFPCT, APA_CNSPCT, APA_CNSRES, "
    "APA_CNSDIR, APA_NPRONT, APA_CODSOL, APA_DTSOL, APA_DTAUT, APA_CODEMI, APA_CATEND, APA_RACA, "
    "APA_NOMERE, APA_CDLOGR, APA_BAIRRO, APA_DDD, APA_TEL, APA_CNSEXE, APA_STRUA, APA_EMEPAR, "
    "APA_SEMCPF, APA_EXPMAE";
const char* const kPapColumns =
    "PAP_UID, PAP_CMP, PAP_NUM, PAP_PA, PAP_SEQ, PAP_CBO, PAP_IDADE, PAP_QT_P, PAP_QT_A, PAP_MVM, "
    "PAP_ORG, PAP_FLPA, PAP_FLEMA, PAP_FLCBO, PAP_FLQT, PAP_FLER, PAP_CIDPRI, PAP_TPFIN, PAP_CNPJ";

namespace {

// The serials of the APAC numbers (and the patients): a million a movement
// of the history, then those of the open movement.
constexpr uint64_t kHistorySerial = 1000000, kOpenSerial = 5000000;
constexpr uint64_t kLastSerial = kOpenSerial + kMaxApacs - 1;
// Identifiers of the APAC patients and of the establishments' directors.
constexpr uint64_t kPatientCns = 6000000000ull, kPatientCpf = 800000000ull;
constexpr uint64_t kDirectorCns = 6900000000ull;
// The most procedure rows of an APAC; the quantity of a quota principal.
constexpr uint64_t kMostRows = 9;
constexpr int kQuotaQuantity = 30;
// The day an APAC was closed on: a single one, or one of the history
// closed by discharge or death.
constexpr int kClosingDay = 20;
// The exit reasons: a stay (of an APAC that goes on), a discharge, a death.
constexpr const char *kStay = "21", *kDischarge = "12", *kDeath = "41";
enum Stream : uint64_t { kPlace, kPrincipal, kRows };

// The decisions an APAC is written from.
struct Sketch {
  size_t mv = 0;  // the movement, 3 the open one
  uint64_t serial = 0, patient = 0;
  const CareEstablishment* at = nullptr;
  uint32_t principal = 0;
  std::string type, start;  // APAC type, start month
  std::string exit = kStay, closing;
  bool cpf_only = false, spoiled = false, quota = false;
  CareFault fault = CareFault::kNone;
};

bool continues(CareFault f) { return f == CareFault::kChain || f == CareFault::kClosed; }
bool of_history(CareFault f) { return continues(f) || f == CareFault::kDeath; }

}  // namespace

ApacProduction::ApacProduction(const CarePlan& plan, uint64_t open, uint64_t history,
                               const CareFaultShares& faults)
    : plan_(plan), open_(open), history_(history) {
  for (size_t k = 0; k < kCareFaultKinds; ++k)
    for (int n = 0; n < faults.percent[k] && faults_.size() < CareMaker::kBlockPairs; ++n)
      if (kCareFaultTable[k].apac) faults_.push_back(kCareFaultTable[k].fault);
  faults_.resize(CareMaker::kBlockPairs, CareFault::kNone);
}

Status ApacProduction::Create(const CarePlan& plan, uint64_t open, uint64_t history,
                              const CareFaultShares& faults, std::unique_ptr<ApacProduction>* out) {
  if (open > kMaxApacs)
    return Status::Invalid("--apac deve ficar entre 0 e " + std::to_string(kMaxApacs));
  if (history > kMaxApacHistory)
    return Status::Invalid("--apac-historico deve ficar entre 0 e " +
                           std::to_string(kMaxApacHistory));
  if (open + history == 0) {
    *out = nullptr;
    return Status::Ok();
  }
  if (plan.apac.empty())
    return Status::Invalid(
        "nenhum estabelecimento tem no orcamento um procedimento principal de APAC que possa "
        "continuar (PA_PRINC, PA_APACONT, PA_LAUDO) com profissional que o faca");
  KAV_RETURN_IF_ERROR(plan.CheckGranted(kHistorySerial, kLastSerial));
  for (const CareFaultKind& k : kCareFaultTable) {
    if (!k.apac || faults.of(k.fault) == 0 || open == 0) continue;
    const bool lacking = (of_history(k.fault) && history < 3) ||
                         (k.fault == CareFault::kQuota && plan.quota.empty());
    if (lacking)
      return Status::Invalid("a falta " + std::string(k.name) + " de APAC pede " +
                             std::string(k.needs));
  }
  out->reset(new ApacProduction(plan, open, history, faults));
  return Status::Ok();
}

namespace {

// Makes the sketches and the records of one production.
class ApacMaker : public CareMaker {
 public:
  using CareMaker::CareMaker;

  // The fault of APAC `i` of the open movement: the second of each pair,
  // in its place of the block; one of the history's only over it.
  CareFault fault(uint64_t i) const {
    const CareFault f = placed_fault(i);
    return of_history(f) && i >= in_movement(2) ? CareFault::kNone : f;
  }

  Sketch Fresh(size_t mv, uint64_t i, bool continued) const {
    Sketch s;
    s.mv = mv;
    s.serial = s.patient = (mv == 3 ? kOpenSerial : kHistorySerial * (mv + 1)) + i;
    s.at = &plan_.apac[plan_.draw(kPlace * 4 + mv, i) % plan_.apac.size()];
    const std::vector<uint32_t>& list = continued ? s.at->continued : s.at->principals;
    s.principal = list[plan_.draw(kPrincipal * 4 + mv, i) % list.size()];
    s.type = plan_.basis.procedures[s.principal].continuation ? "1" : "3";
    s.start = plan_.movements[mv];
    if (s.type == "3") Close(&s, kDischarge);
    return s;
  }

  static void Close(Sketch* s, const char* exit) {
    s->exit = exit;
    s->closing = day_of(s->start, kClosingDay);
  }

  Sketch History(size_t mv, uint64_t k) const {
    const CareFault target = mv == 2 && k < open_ ? fault(k) : CareFault::kNone;
    Sketch s = Fresh(mv, k, continues(target));
    if (target == CareFault::kClosed || target == CareFault::kDeath)
      Close(&s, target == CareFault::kClosed ? kDischarge : kDeath);
    return s;
  }

  Sketch Open(uint64_t i) const {
    const CareFault f = fault(i);
    Sketch s;
    switch (f) {
      case CareFault::kChain:
      case CareFault::kClosed:
        s = History(2, i);
        s.mv = 3;
        s.type = "2";
        s.exit = kStay;
        s.closing.clear();
        break;
      case CareFault::kSimultaneous:
        // The patient, principal and dates of the APAC before, another number.
        s = Fresh(3, i - 1, false);
        s.serial = kOpenSerial + i;
        break;
      case CareFault::kQuota:
        s = Fresh(3, i, false);
        s.principal = plan_.quota[(i / 2) % plan_.quota.size()];
        s.type = "1";
        s.exit = kStay;
        s.closing.clear();
        s.quota = true;
        break;
      default:
        s = Fresh(3, i, false);
        break;
    }
    if (f == CareFault::kDeath) s.patient = History(2, i).patient;
    s.cpf_only = f == CareFault::kCpfOnly;
    s.spoiled = f == CareFault::kVariable;
    s.fault = f;
    return s;
  }

  // The secondaries of an APAC: distinct, of its patient's sex and age;
  // beside a principal of other report types than the medicines' ones,
  // only those S_PAPA pairs with it.
  std::vector<uint32_t> Secondaries(const Sketch& s, const CarePatient& who) const {
    std::vector<uint32_t> out;
    if (s.quota) return out;
    const BasisProcedure& main = plan_.basis.procedures[s.principal];
    const bool medicine = main.report == "01" || main.report == "06";
    std::vector<uint32_t> paired;
    for (const uint32_t p : s.at->secondaries)
      if (medicine || std::find(main.paired.begin(), main.paired.end(), p) != main.paired.end())
        paired.push_back(p);
    const std::vector<uint32_t>& list = paired;
    const uint64_t r = plan_.draw(kRows * 4 + s.mv, s.serial);
    const size_t wanted = size_t(r % kMostRows);
    for (size_t k = 0; k < list.size() && out.size() < wanted; ++k) {
      const uint32_t p = list[(r / kMostRows + k) % list.size()];
      if (p != s.principal && fits(plan_.basis.procedures[p], who)) out.push_back(p);
    }
    return out;
  }

  // Whether a row's credit goes to a supplier (PA_TPCC "3" and "5").
  static bool assigned(const BasisProcedure& p) {
    return p.credit_type == '3' || p.credit_type == '5';
  }

  CareRecord Record(const Sketch& s) const {
    const ProductionBasis& b = plan_.basis;
    const BasisEstablishment& u = b.establishments[s.at->index];
    const BasisProcedure& main = b.procedures[s.principal];
    const std::string& month = plan_.movements[s.mv];
    const bool open = s.mv == 3;
    const CarePatient who = care_patient(main, s.patient, s.start);
    const std::string cns = s.cpf_only ? "" : cns_code(kPatientCns + s.patient);
    const std::string cpf = cpf_code(kPatientCpf + s.patient);
    const int signer = std::max(0, plan_.professional(s.at->index, main, false));
    const BasisProfessional& doctor = u.professionals[size_t(signer)];
    const std::string number = plan_.apac_number(s.start, s.serial);
    const std::string start = day_of(s.start, 1);
    const std::string cid = main.cid.empty() ? b.any_cid : main.cid;
    const std::string name = std::to_string(s.patient);
    CareRecord r;
    r.fault = s.fault;
    r.header = {u.cnes,
                number,
                start,
                start,
                day_of(month_after(s.start, 2), 28),
                main.report,
                s.type,
                "PACIENTE APAC " + name,
                "010",
                "MAE APAC " + name,
                "RUA DAS APACS",
                digits(s.patient % 9999 + 1, 5),
                u.cep,
                u.municipality,
                who.birth,
                who.sex,
                variable_part_of(main.report, cid, s.start, s.spoiled),
                "MEDICO RESPONSAVEL",
                s.exit,
                s.closing,
                "DIRETOR CLINICO",
                month,
                month,
                "0001",
                day_of(month, 1),
                open ? "WW" : "",
                "N",
                main.code.substr(0, 9),
                cpf,
                cns,
                doctor.cns,
                cns_code(kDirectorCns + s.at->index),
                digits(s.patient, 10),
                u.cnes,
                start,
                start,
                "E" + b.unit + "0000001",
                "01",
                b.race,
                "RESPONSAVEL APAC " + name,
                b.street_type,
                "CENTRO",
                "11",
                digits(30000000 + s.patient % 60000000, 9),
                doctor.cns,
                "N",
                "N",
                "N",
                "0"};
    std::vector<uint32_t> procedures = {s.principal};
    for (const uint32_t p : Secondaries(s, who)) procedures.push_back(p);
    for (size_t k = 0; k < procedures.size(); ++k) {
      const BasisProcedure& p = b.procedures[procedures[k]];
      const int who_bills = plan_.professional(s.at->index, p, false);
      const std::string quantity = std::to_string(s.quota && k == 0 ? kQuotaQuantity : 1);
      const bool medicine = p.report == "01" || p.report == "06";
      r.rows.push_back({u.cnes, month, number, p.code, digits(k + 1, 2),
                        u.professionals[size_t(std::max(0, who_bills))].cbo,
                        std::to_string(who.age), quantity, open ? "0" : quantity, month, "APA", "0",
                        "0", "0", "0", "0", medicine ? (p.cid.empty() ? cid : p.cid) : p.cid,
                        p.financing, assigned(p) ? b.supplier : ""});
    }
    return r;
  }
};

}  // namespace

Status ApacProduction::each(const CareTake& take) const {
  const ApacMaker m(plan_, open_, history_, faults_);
  return each_sketch(m, open_, [&](const Sketch& s) { return take(m.Record(s)); });
}

uint64_t ApacProduction::row_count() const {
  const ApacMaker m(plan_, open_, history_, faults_);
  uint64_t rows = 0;
  (void)each_sketch(m, open_, [&](const Sketch& s) {
    rows +=
        1 + m.Secondaries(s, care_patient(plan_.basis.procedures[s.principal], s.patient, s.start))
                .size();
    return Status::Ok();
  });
  return rows;
}

}  // namespace kav::kavfix
