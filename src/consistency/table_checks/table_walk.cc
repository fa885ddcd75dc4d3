#include "consistency/table_checks/table_walk.h"

#include <algorithm>

#include "base/begins_with.h"
#include "base/trim.h"
#include "store/store_global.h"

namespace kav {

namespace {

const ReferenceIndex kMunicipalities("CADMUN", "CODUF + CODMUNIC");

}  // namespace

Status walk_index(const ReferenceIndex& index, std::string_view prefix, const RowVisit& visit,
                  const TableChecks* checks, std::string_view below) {
  const std::string alias(index.alias());
  xbase::Table* t = index.table();
  if (t == nullptr) return Status::IoError("tabela " + alias + " nao abriu");
  const int order = index.order();
  if (order == 0 || order > t->index_count())
    return Status::Corrupt("indice de " + alias + " ausente");
  const int previous = t->order();
  KAV_RETURN_IF_ERROR(t->SetOrder(order));
  Status st = prefix.empty() ? t->GoTop() : t->Seek(prefix, true);
  const uint64_t total = t->record_count();
  uint64_t done = 0;
  while (st.ok() && !t->eof()) {
    const std::string key = t->current_key();
    if (!begins_with(key, prefix) || (!below.empty() && std::string_view(key) >= below)) break;
    if (checks != nullptr && checks->progress) checks->progress(++done, total, rtrim(key));
    st = visit(*t, key);
    if (st.ok()) st = t->Skip();
  }
  const Status back = t->SetOrder(previous);
  return st.ok() ? back : st;
}

bool Repeats::met(std::string_view key, std::string_view distinct) const {
  return any_ && key == key_ &&
         std::find(distinct_.begin(), distinct_.end(), distinct) != distinct_.end();
}

void Repeats::keep(std::string_view key, std::string_view distinct) {
  if (!any_ || key != key_) {
    any_ = true;
    key_ = key;
    distinct_.clear();
  }
  distinct_.emplace_back(distinct);
}

std::string_view raw_field(const xbase::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  return i < 0 || t.eof() ? std::string_view() : t.raw(i);
}

std::string text_field(const xbase::Table& t, std::string_view name) {
  return rtrim(raw_field(t, name));
}

bool EstablishmentMemo::known(std::string_view establishment) {
  static const ReferenceIndex kEstablishments("UPS", "UPS_ID");
  if (!asked_any_ || establishment != asked_) {
    asked_ = establishment;
    asked_any_ = true;
    SearchKey id;
    id.add(establishment, 7);
    known_ = reference_has(kEstablishments, id.view());
  }
  return known_;
}

bool municipality_known(std::string_view code) {
  SearchKey key;
  key.add(text_part(code, 1, 2), 2).add(text_part(code, 3, 4), 4);
  return reference_has(kMunicipalities, key.view());
}

Status add_finding(const TableChecks& checks, const Occurrence& o, std::string_view group,
                   std::string_view code, std::string_view totals_text) {
  KAV_RETURN_IF_ERROR(checks.occurrences->Add(o));
  return checks.occurrences->INCLUI_TOTAIS(group, code, totals_text);
}

Status pack_if_needed(std::string_view alias, uint64_t kept) {
  xbase::Table* t = open_reference(alias);
  if (t == nullptr) return Status::IoError("tabela " + std::string(alias) + " nao abriu");
  if (t->record_count() <= kept) return Status::Ok();
  const int order = t->order();
  KAV_RETURN_IF_ERROR(t->Pack());
  return t->SetOrder(order);
}

}  // namespace kav
