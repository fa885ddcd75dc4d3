#include "consistency/bpa_rules/professional_search.h"

#include <limits>
#include <optional>

#include "base/competence.h"
#include "base/trim.h"
#include "consistency/bpa_rules/irregular_professional.h"
#include "consistency/bpa_rules/period.h"
#include "intake/validators/competence_dates.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kByOccupation("UPSPRF",
                                   "PRF_CMP+PRF_CNES+PRF_CBO+PRF_CNS+PRF_DTINI+PRF_DTFIM");
const ReferenceIndex kByTeam(
    "UPSPRF", "PRF_CMP+PRF_CNES+PRF_CNS+PRF_CBO+PRF_SEQ+PRF_AREA+PRF_DTINI+PRF_DTFIM");
const ReferenceIndex kTeamAnywhere("UPSPRF", "PRF_CMP+PRF_SEQ+PRF_AREA+PRF_CNS+PRF_CBO");
const ReferenceIndex kByIne("UPSPRF",
                            "PRF_CMP+PRF_CNES+PRF_CNS+PRF_CBO+PRF_INE+PRF_DTINI+PRF_DTFIM");
const ReferenceIndex kIneAnywhere("UPSPRF", "PRF_CMP+PRF_INE+PRF_CNS+PRF_CBO+PRF_DTINI+PRF_DTFIM");

constexpr int kUpToOpen = std::numeric_limits<int>::max();

// How one kind of search reads the registry.
struct Plan {
  const ReferenceIndex* in_establishment;  // competence + establishment + ...
  const ReferenceIndex* anywhere;          // competence + group + CNS + CBO; null: none
  bool cbo_first;                          // CBO before CNS in the establishment's key
  size_t group_width;                      // 0: no team part
  int later_competences;                   // how many following competences are tried
};

const Plan& plan_of(ProfessionalSearch how) {
  static const Plan kPlans[] = {
      {&kByOccupation, nullptr, true, 0, 6},
      {&kByTeam, &kTeamAnywhere, false, 12, kUpToOpen},
      {&kByIne, &kIneAnywhere, false, 10, kUpToOpen},
  };
  return kPlans[static_cast<int>(how)];
}

SearchKey establishment_key(const Plan& p, const ProfessionalProbe& probe,
                            std::string_view competence, std::string_view establishment) {
  SearchKey key;
  key.add(competence, 6).add(establishment, 7);
  if (p.cbo_first) key.add(probe.cbo, 6).add(probe.cns, 15);
  else key.add(probe.cns, 15).add(probe.cbo, 6);
  key.add(probe.group, p.group_width);
  return key;
}

SearchKey anywhere_key(const Plan& p, const ProfessionalProbe& probe, std::string_view competence) {
  SearchKey key;
  key.add(competence, 6).add(probe.group, p.group_width).add(probe.cns, 15).add(probe.cbo, 6);
  return key;
}

// The establishment whose rows of the competence hold the professional.
std::optional<std::string> locate(const Plan& p, const ProfessionalProbe& probe,
                                  std::string_view competence) {
  {
    IndexScope rows(*p.in_establishment);
    if (rows.seek(establishment_key(p, probe, competence, probe.establishment).view()))
      return std::string(probe.establishment);
  }
  if (p.anywhere == nullptr) return std::nullopt;
  IndexScope rows(*p.anywhere);
  if (!rows.seek(anywhere_key(p, probe, competence).view())) return std::nullopt;
  return std::string(rows.field("PRF_CNES"));
}

// One of the professional's rows in the establishment covers the date.
bool dated_row(const Plan& p, const ProfessionalProbe& probe, std::string_view competence,
               std::string_view establishment) {
  const SearchKey key = establishment_key(p, probe, competence, establishment);
  IndexScope rows(*p.in_establishment);
  for (rows.seek(key.view()); rows.at_key(key.view()); rows.skip())
    if (in_period(probe.date, rows.field("PRF_DTINI"), rows.field("PRF_DTFIM"))) return true;
  return false;
}

// The competence after `competence` when it lies before the open one.
std::optional<std::string> next_before_open(std::string_view competence) {
  const std::optional<Competence> c = Competence::parse(competence);
  const std::optional<Competence> open = Competence::parse(current_competence());
  if (!c || !open || *c >= *open) return std::nullopt;
  return c->add_months(1)->text();
}

}  // namespace

ProfessionalFinding search_professional(ProfessionalSearch how, const ProfessionalProbe& probe) {
  const Plan& p = plan_of(how);
  ProfessionalFinding finding{'0', std::string(probe.competence)};
  std::optional<std::string> where = locate(p, probe, finding.competence);
  for (int later = 0; !where; ++later) {
    const std::optional<std::string> next = next_before_open(finding.competence);
    if (later == p.later_competences || !next) {
      finding.code = 'C';
      return finding;
    }
    finding.competence = *next;
    where = locate(p, probe, finding.competence);
  }
  if (!is_blank(probe.date) && !dated_row(p, probe, finding.competence, *where)) finding.code = 'Y';
  else if (irregular_professional(*where, probe.cns)) finding.code = 'T';
  return finding;
}

}  // namespace kav
