#include "production_catalogue.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "base/competence.h"

namespace kav::kavfix {

namespace {

// The PA_DOC values of the procedures each kind of line may bill.
constexpr std::string_view kBilledOn[2] = {"046BCDE", "1279BCDE"};

// Procedures the rules reserve to the lines of other field systems
// (prenatal care, cancer screening): never on the lines made here.
constexpr std::array<std::string_view, 12> kOtherSystems = {"080101001", "080101002", "020301001",
                                                            "020302008", "020301007", "020301008",
                                                            "020302002", "020403018", "020403003",
                                                            "020301004", "020302006", "020302007"};

// The maximum a patient's lines of one procedure are tested against.
constexpr int kPatientMaximum = 9998;

// The draw stream that splits the procedures both kinds of line may bill.
constexpr uint64_t kSplit = 1;

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::string months_from(const std::string& competence, int months) {
  return Competence::parse(competence)->add_months(months)->text();
}

}  // namespace

uint64_t production_draw(uint64_t seed, uint64_t stream, uint64_t item) {
  return mix(seed ^ mix(stream * 0x100000001ull + item));
}

bool among(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

ProductionCatalogue::ProductionCatalogue(const ProductionBasis& basis, uint64_t seed)
    : basis(basis), seed(seed) {
  for (int back = 3; back >= 1; --back) earlier.push_back(months_from(basis.competence, -back));
  window = months_from(basis.competence, -6);
  for (size_t e = 0; e < basis.establishments.size(); ++e) plans.push_back(plan_of(e));
  for (const int kind : {kBpac, kBpai})
    for (size_t f = 0; f <= kFaultKinds; ++f)
      for (size_t e = 0; e < plans.size(); ++e)
        if (can_carry(e, LineKind(kind), Fault(f))) eligible[kind][f].push_back(uint32_t(e));
}

int ProductionCatalogue::professional(size_t e, const BasisProcedure& p, uint64_t r) const {
  const EstablishmentPlan& plan = plans[e];
  if (p.occupations.empty()) return int(plan.staff[r % plan.staff.size()]);
  size_t count = 0;
  for (const std::string& o : p.occupations)
    if (const auto it = plan.by_cbo.find(o); it != plan.by_cbo.end()) count += it->second.size();
  if (count == 0) return -1;
  size_t k = r % count;
  for (const std::string& o : p.occupations) {
    const auto it = plan.by_cbo.find(o);
    if (it == plan.by_cbo.end()) continue;
    if (k < it->second.size()) return int(it->second[k]);
    k -= it->second.size();
  }
  return -1;
}

// Whether `p` is one `e` may bill on a line of `kind` with a clean line.
bool ProductionCatalogue::billable(size_t e, const BasisProcedure& p, LineKind kind,
                                   uint32_t index) const {
  const BasisEstablishment& u = basis.establishments[e];
  if (kBilledOn[kind].find(p.document) == std::string_view::npos) return false;
  if (std::find(kOtherSystems.begin(), kOtherSystems.end(), p.code.substr(0, 9)) !=
      kOtherSystems.end())
    return false;
  // One kind of line only for a procedure both may bill.
  if (kBilledOn[1 - kind].find(p.document) != std::string_view::npos &&
      int(production_draw(seed, kSplit, e * 0x10000ull + index) & 1) != kind)
    return false;
  if (!p.services.empty() &&
      std::none_of(p.services.begin(), p.services.end(),
                   [&](const std::string& s) { return among(u.services, s); }))
    return false;
  // Reproductive health's lines come from its service, which the
  // procedure must allow.
  if (kind == kBpai && p.reproductive_rule && u.reproductive &&
      (!among(u.services, kReproductiveService) ||
       (!p.services.empty() && !among(p.services, kReproductiveService))))
    return false;
  if (kind == kBpai && p.lists_cids && p.cid.empty()) return false;
  return true;
}

EstablishmentPlan ProductionCatalogue::plan_of(size_t e) const {
  const BasisEstablishment& u = basis.establishments[e];
  EstablishmentPlan plan;
  std::set<std::string> occupations;
  for (size_t k = 0; k < u.professionals.size(); ++k) {
    const BasisProfessional& f = u.professionals[k];
    occupations.insert(f.cbo);
    if (f.first_day > f.last_day) continue;
    plan.staff.push_back(uint32_t(k));
    plan.by_cbo[f.cbo].push_back(uint32_t(k));
  }
  for (const std::string& o : basis.occupations)
    if (plan.foreign_cbo.empty() && !occupations.count(o)) plan.foreign_cbo = o;
  const auto fits = [&](const BasisProcedure& p, const std::string& cbo) {
    return p.occupations.empty() || among(p.occupations, cbo);
  };
  for (const uint32_t index : u.budget) {
    const BasisProcedure& p = basis.procedures[index];
    for (const int kind : {kBpac, kBpai}) {
      if (!billable(e, p, LineKind(kind), index)) continue;
      const bool staffed =
          p.occupations.empty()
              ? !plan.staff.empty()
              : std::any_of(p.occupations.begin(), p.occupations.end(),
                            [&](const std::string& o) { return plan.by_cbo.count(o) > 0; });
      if (!staffed) continue;
      plan.procedures[kind].push_back(index);
      if (kind == kBpac) continue;
      if (p.sex == 'F' || p.sex == 'M') plan.sexed.push_back(index);
      if (p.max_quantity >= 1 && p.max_quantity <= kPatientMaximum && !p.weekday_limit)
        plan.limited.push_back(index);
    }
  }
  for (size_t k = 0; k < u.professionals.size(); ++k) {
    const BasisProfessional& f = u.professionals[k];
    if (f.ine.empty() || (f.first_day == 1 && f.last_day == kLastDay)) continue;
    for (const uint32_t index : plan.procedures[kBpai]) {
      if (!fits(basis.procedures[index], f.cbo)) continue;
      plan.team_lines.push_back({index, uint32_t(k)});
      break;
    }
  }
  return plan;
}

bool ProductionCatalogue::can_carry(size_t e, LineKind kind, Fault f) const {
  const EstablishmentPlan& plan = plans[e];
  if (plan.procedures[kind].empty()) return false;
  switch (f) {
    case Fault::kMaximum:
      return !plan.limited.empty();
    case Fault::kSex:
      return !plan.sexed.empty();
    case Fault::kTeam:
      return !plan.team_lines.empty();
    case Fault::kProfessional:
      return kind == kBpai || !plan.foreign_cbo.empty();
    default:
      return true;
  }
}

}  // namespace kav::kavfix
