// The registry tables whose staged rows are matched on the table's own key
// as they are written: a staged row of a key already written rewrites it.
#include "base/trim.h"
#include "registry/derivation/derivation_progress.h"
#include "registry/derivation/registry_rows.h"
#include "registry/derivation/replace_tables.h"
#include "store/catalog.h"

namespace kav {

namespace {

// The new table with the rows of other competences than the run's and its
// indexes, for the staged rows to be sought in.
Status open_matched(const Derivation& d, const char* alias, const char* competence_field,
                    const std::string& label, std::unique_ptr<NewTable>* out) {
  KAV_RETURN_IF_ERROR(NewTable::Create(d.replacement, alias, out));
  KAV_RETURN_IF_ERROR((*out)->Keep(label, competence_field, d.competence));
  return (*out)->Index();
}

// Makes current the order of the catalog table `alias` with key `key`.
Status use_catalog_order(xbase::Table& t, const char* alias, std::string_view key) {
  const CatalogEntry* entry = find_catalog_entry(alias);
  const int order = entry ? order_of(*entry, key) : 0;
  if (order == 0) return Status::NotFound(std::string("ordem ") + std::string(key) + " de " + alias);
  return t.SetOrder(order);
}

}  // namespace

Status replace_irregular_professionals(Derivation& d) {
  xbase::Table* staged = nullptr;
  KAV_RETURN_IF_ERROR(work_table("XPRFIRR", &staged));
  std::unique_ptr<NewTable> to;
  KAV_RETURN_IF_ERROR(open_matched(d, "PRFIRR", "PRF_MVM",
                                   "Atualizando Profissionais Irregulares (1/2) : ", &to));
  xbase::Table& t = to->table();
  const SameNameCopy copy(*staged, t);
  int mvm, cnes, cns;
  KAV_RETURN_IF_ERROR(bind_fields(*staged, {{&mvm, "PRF_MVM"}, {&cnes, "PRF_CNES"}, {&cns, "PRF_CNS"}}));
  // One row per competence, establishment and card; a later one rewrites.
  KAV_RETURN_IF_ERROR(for_each_row(*staged, "Atualizando Profissionais Irregulares (2/2) : ", [&] {
    if (trim(staged->raw(cns)).empty()) return Status::Ok();
    bool found = false;
    KAV_RETURN_IF_ERROR(seek(t, std::string(staged->raw(mvm)) + std::string(staged->raw(cnes)) +
                                    std::string(staged->raw(cns)),
                             &found));
    if (!found) KAV_RETURN_IF_ERROR(t.Append());
    return copy.Copy(*staged, t);
  }));
  return to->Finish();
}

Status replace_teams(Derivation& d) {
  xbase::Table* staged = nullptr;
  KAV_RETURN_IF_ERROR(work_table("XEQUIPE", &staged));
  std::unique_ptr<NewTable> to;
  KAV_RETURN_IF_ERROR(open_matched(d, "EQUIPE", "EQP_CMP", "Atualizando Equipes (1/2) : ", &to));
  xbase::Table& t = to->table();
  RowStamp stamp;
  KAV_RETURN_IF_ERROR(RowStamp::Bind(t, "EQUIPE", d.kit_type, &stamp));
  const SameNameCopy all(*staged, t);
  // The key a team is matched on: its sequence and area until 201507, its
  // national identifier and dates from 201508.
  const bool by_ine = d.competence >= "201508";
  const std::vector<const char*> key_fields =
      by_ine ? std::vector<const char*>{"EQP_CMP", "EQP_INE", "EQP_DTINI", "EQP_DTFIM"}
             : std::vector<const char*>{"EQP_CMP", "EQP_CNES", "EQP_SEQ", "EQP_AREA"};
  KAV_RETURN_IF_ERROR(use_catalog_order(t, "EQUIPE",
                                        by_ine ? "EQP_CMP+EQP_INE+EQP_DTINI+EQP_DTFIM"
                                               : "EQP_CMP+EQP_CNES+EQP_SEQ+EQP_AREA"));
  std::vector<int> key;
  for (const char* name : key_fields) key.push_back(staged->field_index(name));
  int name, motfim, tpfim, t_name, t_motfim, t_tpfim;
  KAV_RETURN_IF_ERROR(bind_fields(*staged, {{&name, "EQP_NOME"}, {&motfim, "EQP_MOTFIM"}, {&tpfim, "EQP_TPFIM"}}));
  KAV_RETURN_IF_ERROR(bind_fields(t, {{&t_name, "EQP_NOME"}, {&t_motfim, "EQP_MOTFIM"}, {&t_tpfim, "EQP_TPFIM"}}));
  KAV_RETURN_IF_ERROR(for_each_row(*staged, "Atualizando Equipes (2/2) : ", [&] {
    std::string k;
    for (int f : key) k += staged->raw(f);
    bool found = false;
    KAV_RETURN_IF_ERROR(seek(t, k, &found));
    // A team already written takes only its name and how it ended.
    if (found) {
      KAV_RETURN_IF_ERROR(t.put_raw(t_name, staged->raw(name)));
      KAV_RETURN_IF_ERROR(t.put_raw(t_motfim, staged->raw(motfim)));
      KAV_RETURN_IF_ERROR(t.put_raw(t_tpfim, staged->raw(tpfim)));
    } else {
      KAV_RETURN_IF_ERROR(t.Append());
      KAV_RETURN_IF_ERROR(all.Copy(*staged, t));
    }
    return stamp.Apply(t);
  }));
  return to->Finish();
}

}  // namespace kav
