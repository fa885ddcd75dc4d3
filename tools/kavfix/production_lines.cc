#include "production_lines.h"

#include <algorithm>
#include <array>

#include "identifiers.h"
#include "production_catalogue.h"

namespace kav::kavfix {

namespace {

// The places of a block of a hundred lines that faulty lines take: the
// second line of each of its fifty pairs.
constexpr size_t kBlockPairs = 50;
using FaultPlan = std::array<Fault, kBlockPairs>;

// The draw streams of the lines: one per movement's lines of each kind.
constexpr uint64_t kLines = 16;

// Identifier ranges of the synthetic people: patients by stream of lines,
// and the professionals no registry knows.
constexpr uint64_t kPatientCns = 3000000000ull, kPatientCpf = 700000000ull;
constexpr uint64_t kPatientCnsStream = 100000000ull, kPatientCpfStream = 20000000ull;
constexpr uint64_t kUnknownProfessional = 4000000000ull;

// The age of a clean line's patient is drawn up to this age.
constexpr int kOldest = 99;

FaultPlan fault_plan(const FaultShares& shares, LineKind kind) {
  FaultPlan plan;
  plan.fill(Fault::kNone);
  size_t next = 0;
  for (size_t k = 0; k < kFaultTable.size(); ++k) {
    if (!(kind == kBpai ? kFaultTable[k].bpai : kFaultTable[k].bpac)) continue;
    for (int n = 0; n < shares.percent[k] && next < plan.size(); ++n)
      plan[next++] = kFaultTable[k].fault;
  }
  return plan;
}

size_t fault_slot(Fault f) { return size_t(f); }  // kNone is 0

// The lines of one kind of one movement: the pairs, the establishment of
// each, the keys each establishment has used.
class LineStream {
 public:
  LineStream(const ProductionCatalogue& cat, LineKind kind, uint64_t stream, std::string movement,
             const FaultPlan& plan)
      : cat_(cat),
        kind_(kind),
        stream_(stream),
        movement_(std::move(movement)),
        plan_(plan),
        used_(cat.basis.establishments.size(), 0) {}

  // Runs `pair` on each pair of lines of `count`: its first line's number,
  // whether it has a second, the fault of the second and its establishment.
  Status Run(uint64_t count, const std::function<Status(uint64_t, bool, Fault, size_t)>& pair) {
    for (uint64_t first = 0; first < count; first += 2) {
      const Fault f = plan_[((first + 1) % (2 * kBlockPairs)) / 2];
      size_t e = 0;
      KAV_RETURN_IF_ERROR(Place(f, &e));
      KAV_RETURN_IF_ERROR(pair(first, first + 1 < count, f, e));
    }
    return Status::Ok();
  }

  uint64_t draw(uint64_t line, uint64_t salt = 0) const {
    return production_draw(cat_.seed, kLines + stream_, line * 8 + salt);
  }

  // The next key of establishment `e`: sheet and sequence.
  void Key(size_t e, std::string* sheet, std::string* sequence) {
    const uint32_t n = used_[e]++;
    *sheet = digits(n / kSheetLines + 1, 3);
    *sequence = digits(n % kSheetLines + 1, 2);
  }

  const ProductionCatalogue& cat() const { return cat_; }
  uint64_t stream() const { return stream_; }
  const std::string& movement() const { return movement_; }

 private:
  // The establishment of the next pair: the next, in turn, of those that
  // can carry its fault and have two keys left.
  Status Place(Fault f, size_t* e) {
    const std::vector<uint32_t>& list = cat_.eligible[kind_][fault_slot(f)];
    size_t& cursor = cursor_[fault_slot(f)];
    for (size_t tries = 0; tries < list.size(); ++tries) {
      const size_t candidate = list[cursor++ % list.size()];
      if (used_[candidate] + 2 > kMaxSheets * kSheetLines) continue;
      *e = candidate;
      return Status::Ok();
    }
    return Status::Invalid(std::string("as folhas (") + std::to_string(kMaxSheets) +
                           " por estabelecimento) nao bastam para as linhas de " +
                           kLineKindNames[kind_] + (f == Fault::kNone ? "" : " com a falta ") +
                           std::string(f == Fault::kNone ? "" : fault_kind(f).name) +
                           "; peca menos linhas");
  }

  const ProductionCatalogue& cat_;
  LineKind kind_;
  uint64_t stream_;
  std::string movement_;
  FaultPlan plan_;
  std::vector<uint32_t> used_;
  std::array<size_t, kFaultKinds + 1> cursor_{};
};

int age_for(const BasisProcedure& p, uint64_t r) {
  const int low = p.min_age == 999 ? 0 : std::min(p.min_age, kOldest);
  const int high = p.max_age == 999 ? kOldest : std::clamp(p.max_age, low, kOldest);
  return low + int(r % uint64_t(high - low + 1));
}

// A date of `competence` from day `first` to `last` (first <= last).
std::string date_in(const std::string& competence, int first, int last, uint64_t r) {
  return competence + digits(uint64_t(first) + r % uint64_t(last - first + 1), 2);
}

// A date of the line's competence within its professional's team period.
std::string date_for(const std::string& competence, const BasisProfessional& f, uint64_t r) {
  return f.first_day <= f.last_day ? date_in(competence, f.first_day, f.last_day, r)
                                   : date_in(competence, 1, kLastDay, r);
}

std::string batch_of(size_t e) { return digits(1 + e % 9999, 4); }

// ---- BPA-C ---------------------------------------------------------------

BpaCLine bpac_line(LineStream& s, size_t e, uint32_t index, uint64_t r) {
  const ProductionCatalogue& cat = s.cat();
  const BasisProcedure& p = cat.basis.procedures[index];
  const BasisEstablishment& u = cat.basis.establishments[e];
  BpaCLine l;
  l.establishment = u.cnes;
  l.competence = l.movement = s.movement();
  s.Key(e, &l.sheet, &l.sequence);
  l.procedure = p.code;
  l.cbo = u.professionals[size_t(cat.professional(e, p, r >> 8))].cbo;
  l.age = age_for(p, r >> 16);
  l.quantity = 1 + int((r >> 24) % 30);
  l.origin = "BPA";
  l.financing = p.financing;
  l.batch = batch_of(e);
  return l;
}

BpaCLine clean_bpac(LineStream& s, size_t e, uint64_t line) {
  const uint64_t r = s.draw(line);
  const std::vector<uint32_t>& list = s.cat().plans[e].procedures[kBpac];
  return bpac_line(s, e, list[r % list.size()], r >> 4);
}

void bpac_fault(LineStream& s, const BpaCLine& first, size_t e, Fault f, BpaCLine* l) {
  l->fault = f;
  switch (f) {
    case Fault::kWindow:
      l->competence = s.cat().window;
      break;
    case Fault::kSequence: {
      const int quantity = l->quantity;
      *l = first;
      l->fault = f;
      l->quantity = quantity;
      break;
    }
    case Fault::kProfessional:
      l->cbo = s.cat().plans[e].foreign_cbo;
      break;
    default:
      break;
  }
}

// ---- BPA-I ---------------------------------------------------------------

// The identity of the patient of line `line` of the stream.
void identify(const LineStream& s, uint64_t line, BpaILine* l) {
  l->patient_cns = cns_code(kPatientCns + s.stream() * kPatientCnsStream + line);
  l->patient_cpf = cpf_code(kPatientCpf + s.stream() * kPatientCpfStream + line);
  l->name = "PACIENTE " + std::to_string(s.stream()) + "-" + std::to_string(line + 1);
}

// The patient of line `line`, of `age` on the line's date and of the sex
// the procedure asks (either when it asks none).
void patient(const LineStream& s, uint64_t line, int age, uint64_t r, const BasisProcedure& p,
             BpaILine* l) {
  identify(s, line, l);
  l->age = age;
  // Born on the last day of a year, the patient has `age` all the year after.
  l->birth_date = digits(uint64_t(std::stoi(l->date.substr(0, 4)) - age - 1), 4) + "1231";
  l->sex = p.sex == 'F' || p.sex == 'M' ? std::string(1, p.sex) : (r & 1) ? "F" : "M";
}

// The service and class of a line: reproductive health's where its rule
// asks it, else one the procedure asks and the establishment has (none
// when the procedure asks none).
void service(const BasisProcedure& p, const BasisEstablishment& u, BpaILine* l) {
  std::string chosen = p.reproductive_rule && u.reproductive ? kReproductiveService : "";
  for (const std::string& s : p.services)
    if (chosen.empty() && among(u.services, s)) chosen = s;
  if (chosen.empty()) return;
  l->service = chosen.substr(0, 3);
  l->service_class = chosen.substr(3);
}

BpaILine bpai_line(LineStream& s, size_t e, uint32_t index, uint32_t who, uint64_t line,
                   const std::string& competence) {
  const ProductionCatalogue& cat = s.cat();
  const BasisProcedure& p = cat.basis.procedures[index];
  const BasisEstablishment& u = cat.basis.establishments[e];
  const BasisProfessional& f = u.professionals[who];
  const uint64_t r = s.draw(line, 1);
  BpaILine l;
  l.establishment = u.cnes;
  l.competence = competence;
  l.movement = s.movement();
  s.Key(e, &l.sheet, &l.sequence);
  l.professional = f.cns;
  l.cbo = f.cbo;
  l.ine = f.ine;
  l.team = f.team;
  l.procedure = p.code;
  l.date = date_for(competence, f, r);
  patient(s, line, age_for(p, r >> 8), r >> 16, p, &l);
  l.municipality = u.municipality;
  l.cid = p.cid;
  l.race = cat.basis.race;
  l.nationality = "010";
  l.care = "01";
  service(p, u, &l);
  l.cep = u.cep;
  l.street_type = cat.basis.street_type;
  l.street = "RUA DAS PALMEIRAS";
  l.number = std::to_string(1 + (r >> 20) % 999);
  l.district = "CENTRO";
  l.ddd = "11";
  l.phone = "33334444";
  l.homeless = l.without_cpf = "N";
  const int most = p.weekday_limit ? 1 : p.max_quantity > 0 ? std::min(p.max_quantity, 3) : 3;
  l.quantity = 1 + int((r >> 32) % uint64_t(most));
  l.origin = "BPA";
  l.financing = p.financing;
  l.batch = batch_of(e);
  return l;
}

// One of `list`'s procedures, drawn for line `line`.
uint32_t pick(const LineStream& s, uint64_t line, const std::vector<uint32_t>& list) {
  return list[s.draw(line) % list.size()];
}

// A clean line of procedure `index` by a professional who may bill it.
BpaILine clean_bpai(LineStream& s, size_t e, uint64_t line, uint32_t index,
                    const std::string& competence) {
  const BasisProcedure& p = s.cat().basis.procedures[index];
  const int who = s.cat().professional(e, p, s.draw(line) >> 20);
  return bpai_line(s, e, index, uint32_t(who), line, competence);
}

BpaILine bpai_fault(LineStream& s, const BpaILine& first, size_t e, uint64_t line, Fault f) {
  const ProductionCatalogue& cat = s.cat();
  const EstablishmentPlan& plan = cat.plans[e];
  const uint64_t r = s.draw(line, 2);
  BpaILine l;
  switch (f) {
    case Fault::kSequence:
      // The key of the line before, another patient.
      l = first;
      identify(s, line, &l);
      break;
    case Fault::kMaximum:
      // The patient and procedure of the line before, whose quantity was
      // the maximum.
      l = first;
      s.Key(e, &l.sheet, &l.sequence);
      l.quantity = 1;
      break;
    case Fault::kTeam: {
      // A day of the competence out of the team's period.
      const auto& [index, who] = plan.team_lines[r % plan.team_lines.size()];
      const BasisProfessional& m = cat.basis.establishments[e].professionals[who];
      l = bpai_line(s, e, index, who, line, cat.basis.competence);
      l.date = m.first_day > 1 ? date_in(l.competence, 1, std::min(m.first_day - 1, kLastDay), r)
                               : date_in(l.competence, std::max(m.last_day + 1, 1), kLastDay, r);
      break;
    }
    case Fault::kSex:
      l = clean_bpai(s, e, line, pick(s, line, plan.sexed), cat.basis.competence);
      l.sex = l.sex == "F" ? "M" : "F";
      break;
    case Fault::kWindow:
      l = clean_bpai(s, e, line, pick(s, line, plan.procedures[kBpai]), cat.window);
      break;
    default:
      l = clean_bpai(s, e, line, pick(s, line, plan.procedures[kBpai]), cat.basis.competence);
      break;
  }
  if (f == Fault::kName) l.name.clear();
  if (f == Fault::kCard) {
    if (r & 1) l.patient_cpf = wrong_check_digit(l.patient_cpf);
    else l.patient_cns = wrong_check_digit(l.patient_cns);
  }
  if (f == Fault::kProfessional) l.professional = cns_code(kUnknownProfessional + line);
  l.fault = f;
  return l;
}

// The lines of BPA-I of `movement` (their competence), with `plan`'s
// faults; the first line of a pair with a maximum fault bills a procedure
// with a maximum, in that quantity.
Status bpai_lines(const ProductionCatalogue& cat, uint64_t stream, const std::string& movement,
                  uint64_t count, const FaultPlan& plan,
                  const std::function<Status(const BpaILine&)>& take) {
  LineStream s(cat, kBpai, stream, movement, plan);
  return s.Run(count, [&](uint64_t line, bool second, Fault f, size_t e) {
    const EstablishmentPlan& p = cat.plans[e];
    const uint32_t index = pick(s, line, f == Fault::kMaximum ? p.limited : p.procedures[kBpai]);
    BpaILine first = clean_bpai(s, e, line, index, movement);
    if (f == Fault::kMaximum) first.quantity = cat.basis.procedures[index].max_quantity;
    KAV_RETURN_IF_ERROR(take(first));
    if (!second) return Status::Ok();
    if (f == Fault::kNone)
      return take(clean_bpai(s, e, line + 1, pick(s, line + 1, p.procedures[kBpai]), movement));
    return take(bpai_fault(s, first, e, line + 1, f));
  });
}

}  // namespace

ProductionGenerator::ProductionGenerator(const ProductionBasis& basis,
                                         const ProductionOptions& options)
    : options_(options), catalogue_(std::make_unique<ProductionCatalogue>(basis, options.seed)) {}

ProductionGenerator::~ProductionGenerator() = default;

const std::vector<std::string>& ProductionGenerator::earlier() const { return catalogue_->earlier; }

Status ProductionGenerator::Create(const ProductionBasis& basis, const ProductionOptions& o,
                                   std::unique_ptr<ProductionGenerator>* out) {
  const struct {
    const char* option;
    uint64_t count, most;
  } kCounts[] = {{"--bpac", o.bpac, kMaxBpacLines},
                 {"--bpai", o.bpai, kMaxBpaiLines},
                 {"--historico", o.history, kMaxHistoryLines}};
  for (const auto& c : kCounts)
    if (c.count > c.most)
      return Status::Invalid(std::string(c.option) + " deve ficar entre 0 e " +
                             std::to_string(c.most));
  std::unique_ptr<ProductionGenerator> g(new ProductionGenerator(basis, o));
  const ProductionCatalogue& cat = *g->catalogue_;
  const uint64_t wanted[2] = {o.bpac, std::max(o.bpai, (o.history + 2) / 3)};
  for (const int kind : {kBpac, kBpai}) {
    if (wanted[kind] == 0) continue;
    const std::vector<uint32_t>& clean = cat.eligible[kind][0];
    if (clean.empty())
      return Status::Invalid(std::string("nenhum estabelecimento tem procedimento de ") +
                             kLineKindNames[kind] + " no orcamento com profissional que o faca");
    if (wanted[kind] > uint64_t(kMaxSheets) * kSheetLines * clean.size())
      return Status::Invalid(std::to_string(wanted[kind]) + " linhas de " + kLineKindNames[kind] +
                             " nao cabem nas folhas de " + std::to_string(clean.size()) +
                             " estabelecimentos (" + std::to_string(kMaxSheets * kSheetLines) +
                             " linhas cada)");
    for (const FaultKind& k : kFaultTable) {
      if (o.faults.of(k.fault) == 0 || !(kind == kBpai ? k.bpai : k.bpac)) continue;
      if (kind == kBpai && o.bpai == 0) continue;
      if (cat.eligible[kind][fault_slot(k.fault)].empty())
        return Status::Invalid(std::string("nenhum estabelecimento permite a falta ") +
                               std::string(k.name) + " em " + kLineKindNames[kind] + " (pede " +
                               std::string(k.needs) + ")");
    }
  }
  *out = std::move(g);
  return Status::Ok();
}

Status ProductionGenerator::bpac(const std::function<Status(const BpaCLine&)>& take) const {
  const ProductionCatalogue& cat = *catalogue_;
  LineStream s(cat, kBpac, 0, cat.basis.competence, fault_plan(options_.faults, kBpac));
  return s.Run(options_.bpac, [&](uint64_t line, bool second, Fault f, size_t e) {
    const BpaCLine first = clean_bpac(s, e, line);
    KAV_RETURN_IF_ERROR(take(first));
    if (!second) return Status::Ok();
    BpaCLine next = clean_bpac(s, e, line + 1);
    bpac_fault(s, first, e, f, &next);
    return take(next);
  });
}

Status ProductionGenerator::bpai(const std::function<Status(const BpaILine&)>& take) const {
  const ProductionCatalogue& cat = *catalogue_;
  return bpai_lines(cat, 0, cat.basis.competence, options_.bpai, fault_plan(options_.faults, kBpai),
                    take);
}

Status ProductionGenerator::history(const std::function<Status(const BpaILine&)>& take) const {
  const ProductionCatalogue& cat = *catalogue_;
  FaultPlan clean;
  clean.fill(Fault::kNone);
  for (size_t m = 0; m < cat.earlier.size(); ++m) {
    const uint64_t count = options_.history / 3 + (m < options_.history % 3 ? 1 : 0);
    KAV_RETURN_IF_ERROR(bpai_lines(cat, 1 + m, cat.earlier[m], count, clean, take));
  }
  return Status::Ok();
}

Status ProductionGenerator::history_keys(
    const std::function<Status(const HistoryKey&)>& take) const {
  const ProductionCatalogue& cat = *catalogue_;
  if (options_.history == 0) return Status::Ok();
  for (const std::string& movement : cat.earlier) {
    for (size_t e = 0; e < cat.plans.size(); ++e) {
      for (const int kind : {kBpac, kBpai}) {
        for (const uint32_t index : cat.plans[e].procedures[kind])
          KAV_RETURN_IF_ERROR(
              take({movement, cat.basis.establishments[e].cnes, cat.basis.procedures[index].code,
                    kind == kBpac ? "BPC" : "BPI"}));
      }
    }
  }
  return Status::Ok();
}

uint64_t ProductionGenerator::history_key_count() const {
  if (options_.history == 0) return 0;
  uint64_t keys = 0;
  for (const EstablishmentPlan& plan : catalogue_->plans)
    keys += plan.procedures[kBpac].size() + plan.procedures[kBpai].size();
  return keys * catalogue_->earlier.size();
}

}  // namespace kav::kavfix
