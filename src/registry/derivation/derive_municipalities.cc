// The municipalities of the kit (NFCES005) with their condition of
// management: CADGESMN written anew for the next start, CADMUN brought up
// to date and the list MN made again, all in the new registry.
#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_progress.h"
#include "registry/derivation/derivation_steps.h"
#include "registry/derivation/new_registry_table.h"
#include "store/fields.h"
#include "store/layouts.h"

namespace kav {

namespace {

// Codes of NFCES005 that name no municipality.
constexpr std::string_view kNotMunicipalities[] = {"DE-PAR", "111111", "222222", "333333",
                                                   "444444", "888888", "999999"};
// From this competence the agreement counts only with the MAC ceiling.
constexpr const char* kMacFrom = "200904";

struct Municipality {
  std::string state, code, name, condition, agreement;
};

// The condition of management: "PA"; "MN" in full management; "PG" under
// the pact (later rules win).
std::string condition_of(std::string_view full, std::string_view pact, std::string_view mac,
                         const std::string& competence) {
  std::string condition = "PA";
  if (full == "S") condition = "MN";
  if (pact == "S" && (competence < kMacFrom || mac == "S")) condition = "PG";
  return condition;
}

// Puts the named fields of the current record.
Status put_fields(xbase::Table& t, std::initializer_list<std::pair<const char*, std::string_view>> values) {
  for (auto [name, value] : values) KAV_RETURN_IF_ERROR(put_value(t, name, value));
  return Status::Ok();
}

// The row of `key` in the table's first order, appended with `fields` when
// missing.
Status find_or_append(xbase::Table& t, const std::string& key,
                      std::initializer_list<std::pair<const char*, std::string_view>> fields) {
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(t, key, &found));
  if (found) return Status::Ok();
  KAV_RETURN_IF_ERROR(t.Append());
  return put_fields(t, fields);
}

class MunicipalityStep {
 public:
  explicit MunicipalityStep(Derivation& d) : d_(d) {}
  Status Run();

 private:
  Status Create();
  Status Visit(const Municipality& m);

  Derivation& d_;
  std::unique_ptr<NewTable> cadgesmn_, cadmun_, mn_;
  std::string installation_;  // state + municipality of the installation
};

Status MunicipalityStep::Create() {
  std::vector<xbase::FieldDef> fields;
  KAV_RETURN_IF_ERROR(layout_fields("CADGESMN", &fields));
  KAV_RETURN_IF_ERROR(NewTable::CreatePlain(d_.replacement, "CADGESMN", fields, &cadgesmn_));
  KAV_RETURN_IF_ERROR(NewTable::Create(d_.replacement, "MN", &mn_));
  KAV_RETURN_IF_ERROR(mn_->Index());
  KAV_RETURN_IF_ERROR(NewTable::Create(d_.replacement, "CADMUN", &cadmun_));
  KAV_RETURN_IF_ERROR(cadmun_->Keep(""));
  return cadmun_->Index();
}

Status MunicipalityStep::Visit(const Municipality& m) {
  const std::string ibge = m.state + m.code;
  d_.municipalities.insert(ibge);
  if (ibge == installation_) d_.condition = m.condition;
  xbase::Table &g = cadgesmn_->table(), &c = cadmun_->table(), &l = mn_->table();
  KAV_RETURN_IF_ERROR(g.Append());
  KAV_RETURN_IF_ERROR(put_fields(g, {{"CODUF", m.state}, {"CODMUNIC", m.code}, {"NOME", m.name},
                                     {"CONDIC", m.condition}, {"CIB_ZAV", m.agreement}}));
  KAV_RETURN_IF_ERROR(find_or_append(c, ibge, {{"CODUF", m.state}, {"CODMUNIC", m.code}}));
  KAV_RETURN_IF_ERROR(put_fields(c, {{"NOME", m.name}, {"CONDIC", m.condition}, {"CIB_ZAV", m.agreement}}));
  KAV_RETURN_IF_ERROR(find_or_append(l, ibge, {{"MN_IBGE", ibge}}));
  return put_fields(l, {{"MN_NOME", m.name}, {"MN_UF", m.state}});
}

Status MunicipalityStep::Run() {
  xbase::Table* kit = nullptr;
  KAV_RETURN_IF_ERROR(work_table("NFCES005", &kit));
  int ibge, descr, cib, full, pact, mac;
  KAV_RETURN_IF_ERROR(bind_fields(*kit, {{&ibge, "IBGE"}, {&descr, "DESCR"}, {&cib, "CIB_ZAV"},
                                         {&full, "PLENO_ORIG"}, {&pact, "PACTO"}, {&mac, "tp_mac"}}));
  const std::string manager = control_field("SS", "SS_GESTAO");
  installation_ = control_field("SS", "SS_UFIBGE") + (manager.size() >= 6 ? manager.substr(2, 4) : "");
  KAV_RETURN_IF_ERROR(Create());
  KAV_RETURN_IF_ERROR(for_each_row(*kit, "Processando Municipios : ", [&] {
    const std::string code = trim(kit->raw(ibge));
    if (code.empty() || among(kNotMunicipalities, code)) {
      return Status::Ok();
    }
    const std::string_view raw = kit->raw(ibge);
    return Visit({std::string(raw.substr(0, 2)), std::string(raw.substr(2, 4)),
                  std::string(kit->raw(descr).substr(0, 40)),
                  condition_of(kit->raw(full), kit->raw(pact), kit->raw(mac), d_.competence),
                  std::string(kit->raw(cib))});
  }));
  for (NewTable* t : {cadgesmn_.get(), cadmun_.get(), mn_.get()}) KAV_RETURN_IF_ERROR(t->Finish());
  return Status::Ok();
}

}  // namespace

Status derive_municipalities(Derivation& d) { return MunicipalityStep(d).Run(); }

}  // namespace kav
