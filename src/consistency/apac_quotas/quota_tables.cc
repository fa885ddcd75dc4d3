#include "consistency/apac_quotas/quota_tables.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/trim.h"
#include "base/val.h"
#include "store/fields.h"

namespace kav {

namespace {

// Running totals are as wide as the total: one establishment's quantities
// may add up beyond six digits.
const RunTable kLmc = {"CRIT_LMC",
                       "UID C 7, CMP C 6, APAC C 13, PROCEDIM C 9, DIGITO C 1, QTD N 6 0, "
                       "MVM C 6, FASE C 1, LINHA C 1, SUB_TOT N 12 0, PERC C 6, TOTAL N 12 0, "
                       "STOT_2L N 12 0, PERC_2L C 6, ERROF C 1, ERROL C 1",
                       "UID + CMP + APAC", true};

const RunTable kTrastuzumab = {"CRIT_TRASTUZUMABE",
                               "UID C 7, CMP C 6, APAC C 13, PROCEDIM C 9, DIGITO C 1, "
                               "QTD N 6 0, MVM C 6, CRITICO C 1, SUB_TOT N 12 0, PERC C 6, "
                               "TOTAL N 12 0, ERRO C 1",
                               "UID + CMP + APAC", true};

const char* group_field(Quota q) { return q == Quota::kLmc ? "FASE" : "CRITICO"; }

std::string key_of(const QuotaRow& r) {
  return pad_right(r.uid, 7) + pad_right(r.cmp, 6) + pad_right(r.apac, 13);
}

QuotaRow read_row(Quota q, const xbase::Table& t) {
  const auto f = [&](std::string_view name) { return rtrim(field_value(t, name)); };
  QuotaRow r;
  r.recno = t.recno();
  r.uid = f("UID");
  r.cmp = f("CMP");
  r.apac = f("APAC");
  r.procedim = f("PROCEDIM");
  r.digito = f("DIGITO");
  r.mvm = f("MVM");
  r.qtd = val_int(f("QTD"));
  r.group = f(group_field(q));
  r.sub_tot = val_int(f("SUB_TOT"));
  r.total = val_int(f("TOTAL"));
  r.perc = field_value(t, "PERC");
  if (q == Quota::kLmc) {
    r.linha = f("LINHA");
    r.stot_2l = val_int(f("STOT_2L"));
    r.perc_2l = field_value(t, "PERC_2L");
    r.errof = f("ERROF");
    r.errol = f("ERROL");
  } else {
    r.erro = f("ERRO");
  }
  return r;
}

void sort_rows(Quota q, std::vector<QuotaRow>& rows) {
  static const std::string kNone;
  const auto order = [q](const QuotaRow& r) {
    return std::tie(r.group, q == Quota::kTrastuzumab ? r.procedim : kNone, r.mvm, r.apac);
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const QuotaRow& a, const QuotaRow& b) { return order(a) < order(b); });
}

Status put_all(xbase::Table& t, std::initializer_list<std::pair<const char*, std::string>> fields) {
  for (const auto& [name, value] : fields) KAV_RETURN_IF_ERROR(put_value(t, name, value));
  return Status::Ok();
}

}  // namespace

const RunTable& quota_table(Quota q) { return q == Quota::kLmc ? kLmc : kTrastuzumab; }

Status create_quota_tables() {
  xbase::Table* t = nullptr;
  KAV_RETURN_IF_ERROR(create_run_table(kLmc, RunIndex::kKept, &t));
  return create_run_table(kTrastuzumab, RunIndex::kKept, &t);
}

Status add_quota_row(Quota q, xbase::Table& t, const QuotaRow& row) {
  KAV_RETURN_IF_ERROR(t.Seek(key_of(row)));
  if (t.found()) return Status::Ok();
  KAV_RETURN_IF_ERROR(t.Append());
  KAV_RETURN_IF_ERROR(put_all(t, {{"UID", row.uid},
                                  {"CMP", row.cmp},
                                  {"APAC", row.apac},
                                  {"PROCEDIM", row.procedim},
                                  {"DIGITO", row.digito},
                                  {"QTD", std::to_string(row.qtd)},
                                  {"MVM", row.mvm},
                                  {group_field(q), row.group}}));
  return q == Quota::kLmc ? put_value(t, "LINHA", row.linha) : Status::Ok();
}

Status write_quota_results(Quota q, xbase::Table& t, const QuotaRow& row) {
  KAV_RETURN_IF_ERROR(t.GoTo(row.recno));
  KAV_RETURN_IF_ERROR(put_all(t, {{"SUB_TOT", std::to_string(row.sub_tot)},
                                  {"PERC", row.perc},
                                  {"TOTAL", std::to_string(row.total)}}));
  if (q == Quota::kTrastuzumab) return put_value(t, "ERRO", row.erro);
  return put_all(t, {{"STOT_2L", std::to_string(row.stot_2l)},
                     {"PERC_2L", row.perc_2l},
                     {"ERROF", row.errof},
                     {"ERROL", row.errol}});
}

Status for_each_quota_group(Quota q, xbase::Table& t,
                            const std::function<Status(std::vector<QuotaRow>&)>& visit,
                            const std::function<void(uint64_t done, uint64_t total)>& done) {
  KAV_RETURN_IF_ERROR(t.SetOrder(1));
  KAV_RETURN_IF_ERROR(t.GoTop());
  const uint64_t total = t.record_count();
  uint64_t seen = 0;
  std::vector<QuotaRow> rows;
  while (!t.eof()) {
    rows.clear();
    const std::string group = field_value(t, "UID") + field_value(t, "CMP");
    while (!t.eof() && field_value(t, "UID") + field_value(t, "CMP") == group) {
      rows.push_back(read_row(q, t));
      KAV_RETURN_IF_ERROR(t.Skip());
    }
    const std::string next = t.eof() ? "" : t.current_key();
    sort_rows(q, rows);
    KAV_RETURN_IF_ERROR(visit(rows));
    seen += rows.size();
    if (done) done(seen, total);
    if (next.empty()) break;
    KAV_RETURN_IF_ERROR(t.Seek(next));
    if (!t.found()) return Status::Corrupt("indice de " + std::string(t.path()) + " sem a chave");
  }
  return Status::Ok();
}

std::string percent_text(int64_t part, int64_t total) {
  const int64_t rounded = total > 0 ? (200 * part + total) / (2 * total) : 0;
  return pad_left(std::to_string(rounded), 6);
}

bool percent_above(int64_t part, int64_t total, int limit) {
  return total > 0 && part * 100 > int64_t{limit} * total;
}

}  // namespace kav
