#include "consistency/rules/rule_session.h"

#include <algorithm>

#include "base/begins_with.h"
#include "base/trim.h"
#include "base/val.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kProcedures("PA", "PA_CMP + PA_ID");
const ReferenceIndex kServicesOfProcedure("PASRV", "PASRV_CMP + PASRV_PA + PASRV_SRV + PASRV_CSF");
const ReferenceIndex kHabilitationsOfProcedure("PAHA", "PAHA_CMP + PAHA_PA + PAHA_GRP");
const ReferenceIndex kRules("PAREGR", "REG_CMP+REG_PA+REG_REGRA");
const ReferenceIndex kAttributes("PADET", "DET_CMP+DET_PA+DET_COD");
const ReferenceIndex kOccupationsOfProcedure("PACBO", "PACBO_CMP + PACBO_PA + PACBO_CBO");
const ReferenceIndex kCidsOfProcedure("PACID", "PACID_CMP + PACID_PA + PACID_CID");
const ReferenceIndex kPairs("PAPA", "PAPA_CMP + PAPA_TRAT + PAPA_PRINC + PAPA_SECUN");
const ReferenceIndex kEstablishments("UPS", "UPS_ID");
const ReferenceIndex kMunicipalities("CADMUN", "CODUF + CODMUNIC");
const ReferenceIndex kServices("SRV", "SRV_UID + SRV_CMP + SRV_SR + SRV_CSF");
const ReferenceIndex kOccupations("EMU", "EMU_UID + EMU_CMP + EMU_EMA");
const ReferenceIndex kHabilitations("UPSHA", "UPSHA_UPS + UPSHA_HA");
const ReferenceIndex kCids("CID", "CD_COD");

RuleSession* g_current = nullptr;
int g_depth = 0;

bool contains(const std::vector<std::string>& sorted, std::string_view item) {
  return std::binary_search(sorted.begin(), sorted.end(), item,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

// Every row of `index` under `key`: `read` takes each.
template <typename Read>
void rows_under(const ReferenceIndex& index, std::string_view key, Read read) {
  IndexScope scope(index);
  for (scope.seek(key); scope.at_key(key); scope.skip()) read(scope);
}

std::string field_text(const IndexScope& s, std::string_view name) { return rtrim(s.field(name)); }

void read_catalogue_row(const IndexScope& pa, ProcedureFacts* f) {
  f->found = true;
  f->sex = field_text(pa, "PA_SEXO");
  f->age_rule = field_text(pa, "PA_IDEBPA");
  f->document = field_text(pa, "PA_DOC");
  f->financing = field_text(pa, "PA_CTF");
  f->complexity = field_text(pa, "PA_CPX");
  f->report_type = field_text(pa, "PA_LAUDO");
  f->requires_cbo = field_text(pa, "PA_EXIGCBO");
  f->quantity_rule = field_text(pa, "PA_CCMANAL");
  f->credit_type = field_text(pa, "PA_TPCC");
  f->cnrac = field_text(pa, "PA_CNRAC");
  f->elective = field_text(pa, "PA_ELETIVA");
  f->requires_associated_cid = field_text(pa, "PA_EXIGCAS");
  f->six_months = field_text(pa, "PA_6MESES");
  f->requires_cns = field_text(pa, "PA_CNSPCN");
  f->requires_cpf = field_text(pa, "PA_CPFPCN");
  f->requires_secondaries = field_text(pa, "PA_SECOBRI");
  f->principal = field_text(pa, "PA_PRINC");
  f->continuation = field_text(pa, "PA_APACONT");
  f->min_age = static_cast<int>(val_int(pa.field("PA_IDADEMN")));
  f->max_age = static_cast<int>(val_int(pa.field("PA_IDADEMX")));
  f->max_quantity = static_cast<int>(val_int(pa.field("PA_QTDMAX")));
}

// The secondaries paired with the procedure under a treatment.
std::vector<std::string> paired(std::string_view competence, std::string_view treatment,
                                std::string_view procedure) {
  std::vector<std::string> out;
  SearchKey key;
  key.add(competence, 6).add(treatment, 2).add(procedure, 9);
  rows_under(kPairs, key.view(),
             [&](const IndexScope& s) { out.push_back(field_text(s, "PAPA_SECUN")); });
  return out;
}

ProcedureFacts gather_procedure(std::string_view competence, std::string_view procedure) {
  ProcedureFacts f;
  SearchKey key;
  key.add(competence, 6).add(procedure, 9);
  {
    IndexScope pa(kProcedures);
    if (pa.seek_exact(key.view())) read_catalogue_row(pa, &f);
  }
  rows_under(kServicesOfProcedure, key.view(), [&](const IndexScope& s) {
    f.services.push_back(pad_right(s.field("PASRV_SRV"), 3) + pad_right(s.field("PASRV_CSF"), 3));
  });
  rows_under(kHabilitationsOfProcedure, key.view(), [&](const IndexScope& s) {
    f.habilitations.push_back({field_text(s, "PAHA_GRP"), field_text(s, "PAHA_HA")});
  });
  rows_under(kRules, key.view(),
             [&](const IndexScope& s) { f.rules.push_back(field_text(s, "REG_REGRA")); });
  rows_under(kAttributes, key.view(),
             [&](const IndexScope& s) { f.attributes.push_back(field_text(s, "DET_COD")); });
  rows_under(kOccupationsOfProcedure, key.view(),
             [&](const IndexScope& s) { f.occupations.push_back(field_text(s, "PACBO_CBO")); });
  std::sort(f.occupations.begin(), f.occupations.end());
  {
    IndexScope cids(kCidsOfProcedure);
    f.has_cids = cids.seek(key.view()) && cids.at_key(key.view());
  }
  f.excludes_97 = paired(competence, "97", procedure);
  f.excludes_98 = paired(competence, "98", procedure);
  f.required_95 = paired(competence, "95", procedure);
  return f;
}

EstablishmentFacts gather_establishment(std::string_view cnes, std::string_view competence) {
  EstablishmentFacts f;
  SearchKey id;
  id.add(cnes, 7);
  {
    IndexScope ups(kEstablishments);
    if (ups.seek_exact(id.view())) {
      f.found = true;
      f.type = field_text(ups, "UPS_TP");
      f.legal_nature = field_text(ups, "UPS_NATJUR");
      const std::string municipality(ups.field("UPS_MN"));
      SearchKey mun;
      mun.add(text_part(municipality, 1, 2), 2).add(text_part(municipality, 3, 4), 4);
      f.municipality_managed = !is_blank(municipality) && reference_has(kMunicipalities, mun.view());
    }
  }
  SearchKey in_competence;
  in_competence.add(cnes, 7).add(competence, 6);
  rows_under(kServices, in_competence.view(), [&](const IndexScope& s) {
    f.services.push_back(pad_right(s.field("SRV_SR"), 3) + pad_right(s.field("SRV_CSF"), 3));
  });
  rows_under(kOccupations, in_competence.view(),
             [&](const IndexScope& s) { f.occupations.push_back(field_text(s, "EMU_EMA")); });
  std::sort(f.occupations.begin(), f.occupations.end());
  rows_under(kHabilitations, id.view(), [&](const IndexScope& s) {
    f.habilitations.push_back({field_text(s, "UPSHA_HA"), field_text(s, "UPSHA_INI"),
                               field_text(s, "UPSHA_FIM")});
  });
  return f;
}

std::vector<CidRow> gather_cid(std::string_view code) {
  std::vector<CidRow> rows;
  SearchKey key;
  key.add(code, 4);
  rows_under(kCids, key.view(), [&](const IndexScope& s) {
    rows.push_back({field_text(s, "CMP_INI"), field_text(s, "CMP_FIM"),
                    field_text(s, "RESTRSEXO"), field_text(s, "CAMPOS_RAD")});
  });
  return rows;
}

std::string cache_key(std::string_view a, size_t wa, std::string_view b, size_t wb) {
  std::string key = pad_right(a.substr(0, std::min(a.size(), wa)), wa);
  key += pad_right(b.substr(0, std::min(b.size(), wb)), wb);
  return key;
}

// The value of `key` in `cache`, gathered on its first request.
template <typename Value, typename Gather>
const Value& cached(std::unordered_map<std::string, Value>* cache, std::string key,
                    Gather gather) {
  auto it = cache->find(key);
  if (it == cache->end()) it = cache->emplace(std::move(key), gather()).first;
  return it->second;
}

}  // namespace

bool ProcedureFacts::has_rule(std::string_view rule) const {
  return std::find(rules.begin(), rules.end(), rule) != rules.end();
}

bool ProcedureFacts::has_attribute(std::string_view attribute) const {
  return std::find(attributes.begin(), attributes.end(), attribute) != attributes.end();
}

bool ProcedureFacts::allows_occupation(std::string_view cbo) const {
  return contains(occupations, cbo);
}

bool EstablishmentFacts::has_service(std::string_view service,
                                     std::string_view service_class) const {
  const std::string wanted = pad_right(service, 3) + pad_right(service_class, 3);
  return std::find(services.begin(), services.end(), wanted) != services.end();
}

bool EstablishmentFacts::has_occupation(std::string_view cbo) const {
  return contains(occupations, cbo);
}

bool EstablishmentFacts::holds(std::string_view habilitation,
                               std::string_view competence) const {
  return valid_rows_of(habilitation, competence) > 0;
}

int EstablishmentFacts::rows_of(std::string_view habilitation) const {
  return static_cast<int>(std::count_if(habilitations.begin(), habilitations.end(),
                                        [&](const HeldHabilitation& h) {
                                          return h.habilitation == habilitation;
                                        }));
}

int EstablishmentFacts::valid_rows_of(std::string_view habilitation,
                                      std::string_view competence) const {
  return static_cast<int>(std::count_if(
      habilitations.begin(), habilitations.end(), [&](const HeldHabilitation& h) {
        return h.habilitation == habilitation && competence >= h.first && competence <= h.last;
      }));
}

RuleSession::RuleSession() : previous_(g_current) { g_current = this; }

RuleSession::~RuleSession() { g_current = previous_; }

void RuleSession::forget() {
  procedures_.clear();
  establishments_.clear();
  cids_.clear();
  occupations_.clear();
  cpf_lines_ = PatientCpfIndex();
}

void RuleSession::trim() {
  if (procedures_.size() > kMaxProcedures) procedures_.clear();
  if (establishments_.size() > kMaxEstablishments) establishments_.clear();
  if (cids_.size() > kMaxCids) cids_.clear();
  if (occupations_.size() > kMaxCids) occupations_.clear();
}

const ProcedureFacts& RuleSession::procedure(std::string_view competence,
                                             std::string_view procedure) {
  return cached(&procedures_, cache_key(competence, 6, procedure, 9),
                [&] { return gather_procedure(competence, procedure); });
}

const EstablishmentFacts& RuleSession::establishment(std::string_view cnes,
                                                     std::string_view competence) {
  return cached(&establishments_, cache_key(cnes, 7, competence, 6),
                [&] { return gather_establishment(cnes, competence); });
}

const std::vector<CidRow>& RuleSession::cid(std::string_view code) {
  return cached(&cids_, cache_key(code, 4, {}, 0), [&] { return gather_cid(code); });
}

bool RuleSession::occupation_exists(std::string_view cbo) {
  return cached(&occupations_, std::string(cbo), [&] { return CDN_has("50", cbo); });
}

RuleSession& RuleSession::current() { return *g_current; }

RuleCall::RuleCall() {
  if (g_depth++ > 0) return;
  if (g_current == nullptr) own_ = std::make_unique<RuleSession>();
  else g_current->trim();
}

RuleCall::~RuleCall() {
  --g_depth;
  own_.reset();
}

}  // namespace kav
