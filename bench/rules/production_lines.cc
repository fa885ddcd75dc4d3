#include "production_lines.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "identifiers.h"
#include "intake/validators/check_digits.h"
#include "store/financing_type.h"

namespace kav::bench {

namespace {

using kavfix::StateEstablishment;
using kavfix::StateModel;
using kavfix::StateProcedure;

enum Kind { kBpa, kBpi, kApa, kAd, kPsi, kKinds };

// The PA_DOC values a kind of document may bill.
constexpr std::string_view kDocuments[kKinds] = {"046BCDE", "1279BCDE", "23489DE", "56789CE", "A"};

bool billed_on(const StateProcedure& p, Kind kind) {
  return !p.document.empty() && kDocuments[kind].find(p.document[0]) != std::string_view::npos;
}

uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// A patient of a "97" line: its CNS (BPA-I) or CPF (APAC) by line number.
std::string patient_cns(uint64_t i) { return kavfix::cns_code(70000000 + i); }
std::string patient_cpf(uint64_t i) { return kavfix::cpf_code(600000000 + i); }

bool is_97_line(uint64_t i) { return i % 50 == 13; }
bool is_finding_line(uint64_t i) { return i % 10 == 7; }

}  // namespace

// What the generator knows of the model, by kind of document.
class Catalogue {
 public:
  explicit Catalogue(const StateModel& m) : m_(m) {
    for (const auto& pair : m.pairs)
      if (pair.treatment == "97") pairs_97_.push_back(&pair);
    for (size_t p = 0; p < m.procedures.size(); ++p) index_[m.procedures[p].code] = p;
    budgeted_at_.assign(m.procedures.size(), -1);
    for (size_t e = 0; e < m.establishments.size(); ++e)
      for (uint32_t p : m.establishments[e].budget)
        if (budgeted_at_[p] < 0) budgeted_at_[p] = int(e);
  }

  const StateModel& model() const { return m_; }

  // A budgeted procedure of establishment `e` that `kind` may bill, drawn
  // by `r`; -1 when it has none.
  int budgeted(size_t e, Kind kind, uint64_t r, bool billed = true) const {
    const auto& budget = m_.establishments[e].budget;
    for (size_t k = 0; k < budget.size(); ++k) {
      const uint32_t p = budget[(r + k) % budget.size()];
      if (billed_on(m_.procedures[p], kind) == billed) return int(p);
    }
    return -1;
  }
  // A budgeted procedure of `e` that `kind` may bill for a patient of
  // `age`; any that `kind` may bill when none fits.
  int fitting(size_t e, Kind kind, uint64_t r, int age) const {
    const auto& budget = m_.establishments[e].budget;
    int any = -1;
    for (size_t k = 0; k < budget.size(); ++k) {
      const StateProcedure& p = m_.procedures[budget[(r + k) % budget.size()]];
      if (!billed_on(p, kind)) continue;
      if (any < 0) any = int(budget[(r + k) % budget.size()]);
      if (p.min_age == 999 || p.max_age == 999 || (age >= p.min_age && age <= p.max_age))
        return int(budget[(r + k) % budget.size()]);
    }
    return any;
  }
  // The procedure of a 9-digit code, null when the model has none.
  const StateProcedure* procedure(const std::string& code) const {
    const auto it = index_.find(code);
    return it == index_.end() ? nullptr : &m_.procedures[it->second];
  }
  // A procedure `kind` may bill that `e` has no budget for.
  int unbudgeted(size_t e, Kind kind, uint64_t r) const {
    const auto& budget = m_.establishments[e].budget;
    for (size_t k = 0; k < m_.procedures.size(); ++k) {
      const uint32_t p = uint32_t((r + k) % m_.procedures.size());
      if (billed_on(m_.procedures[p], kind) &&
          std::find(budget.begin(), budget.end(), p) == budget.end())
        return int(p);
    }
    return -1;
  }
  // A "97" pair whose principal `kind` may bill, with an establishment
  // that has a budget for it; false when none.
  bool pair_97(Kind kind, uint64_t r, size_t* e, int* p, std::string* secondary) const {
    for (size_t k = 0; k < pairs_97_.size(); ++k) {
      const auto* pair = pairs_97_[(r + k) % pairs_97_.size()];
      const auto it = index_.find(pair->principal);
      if (it == index_.end() || !billed_on(m_.procedures[it->second], kind) ||
          budgeted_at_[it->second] < 0)
        continue;
      *e = size_t(budgeted_at_[it->second]);
      *p = int(it->second);
      *secondary = DIG_PA(pair->secondary);
      return true;
    }
    return false;
  }

 private:
  const StateModel& m_;
  std::vector<const kavfix::StatePair*> pairs_97_;
  std::unordered_map<std::string, size_t> index_;
  std::vector<int> budgeted_at_;  // an establishment with a budget for each procedure
};

namespace {

std::string occupation_for(const StateProcedure& p, const StateEstablishment& u) {
  for (const std::string& o : p.occupations)
    for (const auto& prof : u.professionals)
      if (prof.occupation == o) return o;
  return u.professionals.empty() ? std::string("225125") : u.professionals.front().occupation;
}

void fill_procedure(const StateProcedure& p, const StateEstablishment& u, uint64_t i,
                    ProductionLine* line) {
  RuleLine& l = line->rule;
  l.procedure = p.full_code();
  l.cbo = occupation_for(p, u);
  l.sex = p.sex == "F" || p.sex == "M" ? p.sex : (i % 2 ? "F" : "M");
  l.age = p.min_age == 999 || p.max_age == 999 ? 40 : (p.min_age + p.max_age) / 2;
  l.cid = p.cids.empty() ? std::string() : p.cids.front();
  line->budget_type = TIPO_FINANC(p.financing);
}

// Changes line `i` so that one step finds something, a different step for
// each tenth line.
void add_finding(const Catalogue& cat, size_t e, Kind kind, uint64_t i, ProductionLine* line) {
  const StateModel& m = cat.model();
  RuleLine& l = line->rule;
  const uint64_t r = mix(i);
  switch ((i / 10) % 8) {
    case 0:
      l.procedure.back() = l.procedure.back() == '9' ? '0' : char(l.procedure.back() + 1);
      break;
    case 1:
      l.procedure = DIG_PA("999999999");
      break;
    case 2:
      l.movement = m.previous;
      break;
    case 3:
      if (const int p = cat.unbudgeted(e, kind, r); p >= 0)
        fill_procedure(m.procedures[size_t(p)], m.establishments[e], i, line);
      break;
    case 4:
      for (const auto& o : m.occupations)
        if (o.code != l.cbo) {
          l.cbo = o.code;
          break;
        }
      break;
    case 5:
      if (const int p = cat.budgeted(e, kind, r, false); p >= 0)
        fill_procedure(m.procedures[size_t(p)], m.establishments[e], i, line);
      break;
    case 6:
      l.age = 131;
      break;
    default:
      line->quantity = kind == kBpa || kind == kBpi ? 0 : -1;
  }
}

struct LineMaker {
  const Catalogue& cat;
  Kind kind;
  std::string competence;

  // Line `i` of establishment `e` (drawn when the line is not on a pair).
  ProductionLine make(uint64_t i, size_t e, int procedure = -1) const {
    const StateModel& m = cat.model();
    const uint64_t r = mix(i);
    std::string secondary;
    if (is_97_line(i) && kind != kPsi && kind != kAd) {
      size_t pe = 0;
      int pp = -1;
      if (cat.pair_97(kind, r, &pe, &pp, &secondary)) e = pe, procedure = pp;
    }
    if (procedure < 0) procedure = cat.budgeted(e, kind, r);
    if (procedure < 0) procedure = int(r % m.procedures.size());
    ProductionLine line;
    RuleLine& l = line.rule;
    l.establishment = m.establishments[e].cnes;
    l.competence = competence;
    l.movement = l.expected_movement = competence;
    fill_procedure(m.procedures[size_t(procedure)], m.establishments[e], i, &line);
    if (is_finding_line(i)) add_finding(cat, e, kind, i, &line);
    return line;
  }
};

void add_bpa(const Catalogue& cat, Kind kind, uint64_t first, uint64_t count, Production* out) {
  const StateModel& m = cat.model();
  LineMaker maker{cat, kind, m.options.competence};
  for (uint64_t i = first; i < first + count; ++i) {
    ProductionLine line = maker.make(i, size_t(mix(i) % m.establishments.size()));
    RuleLine& l = line.rule;
    l.origin = kind == kBpa ? "BPA" : "BPI";
    l.program = "BPA";
    if (kind == kBpi) {
      l.patient_cns = is_97_line(i) ? patient_cns(i) : kavfix::cns_code(90000000 + i);
      l.race = "01";
      l.nationality = "010";
    } else {
      l.sex.clear();
      l.cid.clear();
    }
    out->lines.push_back(std::move(line));
  }
}

void add_apac(const Catalogue& cat, uint64_t first, uint64_t count, Production* out) {
  const StateModel& m = cat.model();
  constexpr uint64_t kRows = 5;
  out->headers.reserve(count / kRows + 1);
  LineMaker maker{cat, kApa, m.options.competence};
  for (uint64_t a = first / kRows; a * kRows < first + count; ++a) {
    out->headers.push_back({"01", m.options.competence + "05", ""});
    ApacHeader& header = out->headers.back();
    const size_t e = size_t(mix(a) % m.establishments.size());
    const std::string number = "3526" + std::string("1") + kavfix::digits(a, 8);
    std::string principal;
    int patient_age = 0;
    for (uint64_t k = 0; k < kRows; ++k) {
      const uint64_t i = a * kRows + k;
      ProductionLine line = maker.make(i, e, k == 0 ? cat.budgeted(e, kApa, mix(i))
                                                    : cat.fitting(e, kApa, mix(i), patient_age));
      RuleLine& l = line.rule;
      if (k == 0) {
        patient_age = l.age;
        // The patient is of the age the main procedure asks.
        principal = l.procedure.substr(0, 9);
        const int year = std::stoi(m.options.competence.substr(0, 4)) - l.age - 1;
        header.birth_date = kavfix::digits(uint64_t(year), 4) + "0601";
      }
      l.origin = "APA";
      l.program = "APAC";
      l.authorization = number;
      l.principal = principal;
      l.patient_cpf = is_97_line(i) ? patient_cpf(i) : std::string();
      l.apac = &header;
      line.start = m.options.competence + "05";
      line.end = m.options.competence + "28";
      out->lines.push_back(std::move(line));
    }
  }
}

void add_raas(const Catalogue& cat, uint64_t first, uint64_t count, Production* out) {
  const StateModel& m = cat.model();
  constexpr uint64_t kRows = 10;
  for (uint64_t a = first / kRows; a * kRows < first + count; ++a) {
    const Kind kind = a % 4 == 3 ? kPsi : kAd;
    LineMaker maker{cat, kind, m.options.competence};
    const size_t e = size_t(mix(a) % m.establishments.size());
    for (uint64_t k = 0; k < kRows; ++k) {
      const uint64_t i = a * kRows + k;
      ProductionLine line = maker.make(i, e);
      RuleLine& l = line.rule;
      l.origin = "RAS";
      l.program = kind == kPsi ? "PSI" : "AD";
      // A service of the establishment, one the procedure lists when it
      // lists any.
      const auto& u = m.establishments[e];
      const StateProcedure* p = cat.procedure(l.procedure.substr(0, 9));
      for (const auto& s : u.services) {
        const bool listed = p == nullptr || p->services.empty() ||
                            std::any_of(p->services.begin(), p->services.end(), [&](const auto& x) {
                              return x.service == s.service && x.cls == s.cls;
                            });
        if (!listed) continue;
        l.service = s.service;
        l.service_class = s.cls;
        break;
      }
      line.start = m.options.competence + "01";
      line.end = m.options.competence + "30";
      out->lines.push_back(std::move(line));
    }
  }
}

}  // namespace

LineGenerator::LineGenerator(const StateModel& model)
    : catalogue_(std::make_unique<Catalogue>(model)) {}

LineGenerator::~LineGenerator() = default;

Production LineGenerator::make(Instrument instrument, uint64_t first, uint64_t count) const {
  const Catalogue& cat = *catalogue_;
  Production out;
  out.lines.reserve(count);
  switch (instrument) {
    case Instrument::kBpaC: add_bpa(cat, kBpa, first, count, &out); break;
    case Instrument::kBpaI: add_bpa(cat, kBpi, first, count, &out); break;
    case Instrument::kApac: add_apac(cat, first, count, &out); break;
    case Instrument::kRaas: add_raas(cat, first, count, &out); break;
  }
  return out;
}

std::vector<BpiRow> bpi_table(const StateModel& model, uint64_t count, uint64_t bpi_lines,
                              uint64_t apac_rows) {
  const Catalogue cat(model);
  std::vector<BpiRow> rows;
  rows.reserve(count);
  const std::string& cmp = model.options.competence;
  auto partner = [&](uint64_t i, Kind kind, bool by_cpf) {
    size_t e = 0;
    int p = -1;
    std::string secondary;
    if (!cat.pair_97(kind, mix(i), &e, &p, &secondary)) return;
    rows.push_back({model.establishments[e].cnes, by_cpf ? std::string() : patient_cns(i),
                    by_cpf ? patient_cpf(i) : std::string(), secondary, cmp});
  };
  for (uint64_t i = 13; i < bpi_lines && rows.size() < count; i += 50) partner(i, kBpi, false);
  for (uint64_t i = 13; i < apac_rows && rows.size() < count; i += 50) partner(i, kApa, true);
  for (uint64_t i = 0; rows.size() < count; ++i) {
    const auto& p = model.procedures[mix(i) % model.procedures.size()];
    rows.push_back({model.establishments[i % model.establishments.size()].cnes,
                    kavfix::cns_code(80000000 + i), std::string(), p.full_code(), cmp});
  }
  return rows;
}

}  // namespace kav::bench
