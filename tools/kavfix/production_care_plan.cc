#include "production_care_plan.h"

#include <algorithm>
#include <string_view>

#include "base/competence.h"
#include "identifiers.h"
#include "intake/validators/check_digits.h"
#include "production_catalogue.h"

namespace kav::kavfix {

namespace {

// The documents (PA_DOC) of each kind of record.
constexpr std::string_view kApacDocuments = "23489DE";
constexpr std::string_view kHomeDocuments = "56789CE";
constexpr std::string_view kPsychosocialDocuments = "A";
// The quota principals looked for in the catalogue.
constexpr const char* kQuotaCodes[] = {"030403013", "030404018"};
// The procedures the LMC and trastuzumab quotas count: an APAC of them
// takes its share of the establishment's quota, so only the quota faults
// present them.
constexpr std::string_view kCounted[] = {"030403008", "030403009", "030403010", "030403011",
                                         "030403012", "030403013", "030403014", "030403015",
                                         "030403022", "030402013", "030402014", "030402033",
                                         "030402034", "030404002", "030404018", "030405004",
                                         "030405006", "030405007", "030405011", "030405012",
                                         "030405013", "030405026", "030405027", "030405028",
                                         "030405029", "030405030", "030405031"};
constexpr uint64_t kCareStreams = 64;
// Principal attributes whose needs (secondaries of subgroups or codes the
// catalogue may lack, a number kind of a programme) a synthetic APAC does
// not meet.
constexpr std::string_view kUnmetAttributes[] = {"056", "057", "061", "062", "065",
                                                 "067", "068", "069", "070"};

bool of(std::string_view documents, char d) { return documents.find(d) != std::string_view::npos; }

bool counted_by_quotas(const BasisProcedure& p) {
  const std::string_view code = std::string_view(p.code).substr(0, 9);
  return std::find(std::begin(kCounted), std::end(kCounted), code) != std::end(kCounted);
}

bool needs_unmet(const BasisProcedure& p) {
  return std::any_of(p.attributes.begin(), p.attributes.end(), [](const std::string& a) {
    return std::find(std::begin(kUnmetAttributes), std::end(kUnmetAttributes), a) !=
           std::end(kUnmetAttributes);
  });
}

// Whether `u` may bill `p` with a clean row: the credit of types "3" (to a
// supplier, by a private provider) and "5" (to a supplier) is assigned to
// the basis's supplier.
bool billable(const ProductionBasis& b, const BasisEstablishment& u, const BasisProcedure& p) {
  if ((p.credit_type == '3' || p.credit_type == '5') && b.supplier.empty()) return false;
  if (p.credit_type == '3' && !u.private_provider) return false;
  if (!p.services.empty() &&
      std::none_of(p.services.begin(), p.services.end(),
                   [&](const std::string& s) { return among(u.services, s); }))
    return false;
  if (p.lists_cids && p.cid.empty()) return false;
  return p.occupations.empty() ||
         std::any_of(u.professionals.begin(), u.professionals.end(),
                     [&](const BasisProfessional& f) { return among(p.occupations, f.cbo); });
}

}  // namespace

std::string day_of(const std::string& month, int day) { return month + digits(uint64_t(day), 2); }

std::string month_after(const std::string& month, int months) {
  return Competence::parse(month)->add_months(months)->text();
}

CarePlan::CarePlan(const ProductionBasis& basis, uint64_t seed) : basis(basis), seed(seed) {
  for (int back = 3; back >= 0; --back) movements.push_back(month_after(basis.competence, -back));
  for (size_t e = 0; e < basis.establishments.size(); ++e) {
    const BasisEstablishment& u = basis.establishments[e];
    CareEstablishment c;
    c.index = uint32_t(e);
    for (const uint32_t i : u.budget) {
      const BasisProcedure& p = basis.procedures[i];
      if (!billable(basis, u, p)) continue;
      if (of(kApacDocuments, p.document) && p.principal && !p.report.empty() && !needs_unmet(p) &&
          !counted_by_quotas(p)) {
        c.principals.push_back(i);
        if (p.continuation) c.continued.push_back(i);
      }
      if (of(kApacDocuments, p.document) && p.secondary) c.secondaries.push_back(i);
      const int carer = professional(uint32_t(e), p, true);
      // A RAAS row names a service of the establishment.
      if (u.services.empty()) continue;
      if (of(kHomeDocuments, p.document) && carer >= 0 && u.professionals[size_t(carer)].home_team)
        c.home.push_back(i);
      if (of(kPsychosocialDocuments, p.document)) c.psychosocial.push_back(i);
    }
    if (!c.continued.empty()) apac.push_back(c);
    if (!c.home.empty()) home.push_back(c);
    if (!c.psychosocial.empty()) psychosocial.push_back(c);
  }
  for (const char* code : kQuotaCodes)
    for (size_t i = 0; i < basis.procedures.size(); ++i)
      if (basis.procedures[i].code.compare(0, 9, code) == 0) quota.push_back(uint32_t(i));
}

uint64_t CarePlan::draw(uint64_t stream, uint64_t item) const {
  return production_draw(seed, kCareStreams + stream, item);
}

int CarePlan::professional(uint32_t e, const BasisProcedure& p, bool team) const {
  const std::vector<BasisProfessional>& staff = basis.establishments[e].professionals;
  int other = -1;
  for (size_t k = 0; k < staff.size(); ++k) {
    if (!p.occupations.empty() && !among(p.occupations, staff[k].cbo)) continue;
    // A professional whose team's period leaves days out, or listed as
    // irregular, is never chosen.
    if (staff[k].first_day != 1 || staff[k].last_day != kLastDay || staff[k].irregular) continue;
    if (team && !staff[k].home_team) continue;
    if (staff[k].ine.empty() != team) return int(k);
    if (other < 0) other = int(k);
  }
  return other;
}

std::string CarePlan::apac_number(const std::string& month, uint64_t serial) const {
  const std::string twelve = basis.unit + month.substr(2, 2) + "2" + digits(serial, 7);
  return twelve + CALCDIG(std::stoull(twelve) * 10);
}

Status CarePlan::CheckGranted(uint64_t first_serial, uint64_t last_serial) const {
  for (const std::string& month : movements) {
    const std::string first = apac_number(month, first_serial).substr(0, 12);
    const std::string last = apac_number(month, last_serial).substr(0, 12);
    const bool held =
        std::any_of(basis.granted.begin(), basis.granted.end(), [&](const GrantedRange& r) {
          return r.first <= first && last <= r.last && r.from <= month && month <= r.to;
        });
    if (!held)
      return Status::Invalid("S_CFA nao tem faixa de APAC de " + first + " a " + last +
                             " para o inicio em " + month +
                             "; cadastre-a em NUMERACAO DE APAC, ou use uma pasta de kavfix state");
  }
  return Status::Ok();
}

}  // namespace kav::kavfix
