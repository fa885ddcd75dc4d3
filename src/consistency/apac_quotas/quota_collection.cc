#include "consistency/apac_quotas/quota_collection.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "base/trim.h"
#include "base/val.h"
#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_quotas/quota_procedures.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kApacsByMovement("APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM");
const ReferenceIndex kRowsByUnit("PAP", "PAP_UID + PAP_CMP + PAP_NUM + PAP_SEQ");

constexpr std::string_view kPrincipalSeq = "01";

// The first open competence of each quota.
std::string_view first_competence(Quota q) { return q == Quota::kLmc ? "201103" : "201302"; }

// The row of the APAC on which `apa` stands, from its principal row `pap`.
QuotaRow principal_row(const xbase::Table& apa, const xbase::Table& pap) {
  const std::string procedure = pad_right(field_value(pap, "PAP_PA"), 10);
  QuotaRow r;
  r.uid = field_value(apa, "APA_UID");
  r.cmp = field_value(apa, "APA_CMP");
  r.apac = field_value(apa, "APA_NUM");
  r.mvm = field_value(apa, "APA_MVM");
  r.procedim = procedure.substr(0, 9);
  r.digito = procedure.substr(9, 1);
  r.qtd = val_int(field_value(pap, "PAP_QT_P"));
  return r;
}

// Whether the principal is under the quota `q` in the open competence;
// its phase and line, or its CRITICO, go to the row.
bool under_quota(Quota q, std::string_view open_competence, QuotaRow* row) {
  if (open_competence < first_competence(q)) return false;
  if (q == Quota::kLmc) {
    const LmcProcedure* p = lmc_procedure(row->procedim);
    if (p == nullptr) return false;
    row->group = std::string(1, p->phase);
    row->linha = std::string(1, p->line);
    return true;
  }
  const char critico = trastuzumab_critico(row->procedim);
  if (critico == '\0') return false;
  row->group = std::string(1, critico);
  return true;
}

// Adds the row of an APAC whose principal row is `pap` to each quota of
// `quotas` it belongs to.
Status collect(std::initializer_list<Quota> quotas, std::string_view open_competence,
               const xbase::Table& apa, const xbase::Table& pap) {
  const std::string procedure = field_value(pap, "PAP_PA");
  if (lmc_procedure(procedure) == nullptr && trastuzumab_critico(procedure) == '\0')
    return Status::Ok();
  for (Quota q : quotas) {
    QuotaRow row = principal_row(apa, pap);
    if (row.qtd <= 0 || !under_quota(q, open_competence, &row)) continue;
    xbase::Table* t = nullptr;
    KAV_RETURN_IF_ERROR(open_run_table(quota_table(q), &t));
    KAV_RETURN_IF_ERROR(add_quota_row(q, *t, row));
  }
  return Status::Ok();
}

// The establishments and competences (UID + CMP) the table holds, in order.
Status groups_of(Quota q, std::vector<std::string>* groups) {
  xbase::Table* t = nullptr;
  KAV_RETURN_IF_ERROR(open_run_table(quota_table(q), &t));
  KAV_RETURN_IF_ERROR(t->GoTop());
  while (!t->eof()) {
    std::string g = field_value(*t, "UID") + field_value(*t, "CMP");
    if (groups->empty() || groups->back() != g) groups->push_back(std::move(g));
    KAV_RETURN_IF_ERROR(t->Skip());
  }
  return Status::Ok();
}

// The principal row, in the same movement, of the APAC on which `apa`
// stands: `pap` left on it, or false.
bool find_principal_row(const xbase::Table& apa) {
  IndexScope rows(kRowsByUnit);
  SearchKey key;
  key.add(field_value(apa, "APA_UID"), 7)
      .add(field_value(apa, "APA_CMP"), 6)
      .add(field_value(apa, "APA_NUM"), 13)
      .add(kPrincipalSeq);
  const std::string movement = field_value(apa, "APA_MVM");
  for (rows.seek(key.view()); rows.at_key(key.view()); rows.skip())
    if (rows.field("PAP_MVM") == movement) return true;
  return false;
}

}  // namespace

Status collect_quota_row(const xbase::Table& apa, const xbase::Table& pap,
                         std::string_view open_competence) {
  if (rtrim(field_value(pap, "PAP_SEQ")) != kPrincipalSeq) return Status::Ok();
  return collect({Quota::kLmc, Quota::kTrastuzumab}, open_competence, apa, pap);
}

Status add_earlier_movements(Quota q, std::string_view open_competence,
                             const std::function<void(uint64_t done, uint64_t total)>& done) {
  std::vector<std::string> groups;
  KAV_RETURN_IF_ERROR(groups_of(q, &groups));
  xbase::Table* apa = open_reference("APA");
  xbase::Table* pap = open_reference("PAP");
  if (apa == nullptr || pap == nullptr) return Status::IoError("tabelas APA e PAP nao abriram");
  TablePosition keep_apa(*apa), keep_pap(*pap);
  for (size_t i = 0; i < groups.size(); ++i) {
    if (done) done(i, groups.size());
    for (int back = 1; back <= 3; ++back) {
      IndexScope apacs(kApacsByMovement);
      SearchKey key;
      key.add(DECCMP(open_competence, -back), 6).add(groups[i]);
      for (apacs.seek(key.view()); apacs.at_key(key.view()); apacs.skip())
        if (find_principal_row(*apa))
          KAV_RETURN_IF_ERROR(collect({q}, open_competence, *apa, *pap));
    }
  }
  if (done) done(groups.size(), groups.size());
  KAV_RETURN_IF_ERROR(keep_pap.Restore());
  return keep_apa.Restore();
}

}  // namespace kav
