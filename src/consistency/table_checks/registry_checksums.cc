#include "consistency/table_checks/registry_checksums.h"

#include <string>

#include "base/trim.h"
#include "consistency/table_checks/table_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

// Registry rows carry checksums from this competence on.
constexpr std::string_view kChecksumsFrom = "201304";
// The code of a checksum finding, in the register and its totals.
constexpr std::string_view kCode = "DPRA";

}  // namespace

Status RegistryChecksum::Bind(const TableChecks& checks, std::string_view alias,
                              RegistryChecksum* out) {
  const ChecksumFields* fields = checksum_fields_of(alias);
  const xbase::Table* t = open_reference(alias);
  if (fields == nullptr || t == nullptr)
    return Status::IoError("tabela " + std::string(alias) + " nao abriu");
  out->checks_ = &checks;
  out->active_ = checks.open_competence >= kChecksumsFrom;
  return RecordChecksum::Bind(*t, *fields, &out->sum_);
}

Status RegistryChecksum::CheckEstablishmentRow(const xbase::Table& t,
                                               std::string_view establishment,
                                               std::string_view competence) const {
  if (agrees(t)) return Status::Ok();
  Occurrence o;
  o.uid = establishment;
  o.cmp = competence;
  o.tipo = "U";
  o.cod_erro = kCode;
  o.descr_erro = "* ERRO DE CONSISTENCIA INTERNA, EXECUTAR O DE-PARA NOVAMENTE!";
  return checks_->occurrences->AddCounted(o, kGroupGrave);
}

Status RegistryChecksum::CheckMaintainerRow(const xbase::Table& t, std::string_view key) const {
  if (agrees(t)) return Status::Ok();
  const std::string text =
      "* " + rtrim(key) + ", ERRO DE CONSISTENCIA INTERNA,EXECUTAR O DE-PARA NOVAMENTE!";
  Occurrence o;
  o.uid = "000000";
  o.cmp = checks_->open_competence;
  o.tipo = "M";
  o.apac = key;
  o.cod_erro = kCode;
  o.descr_erro = text;
  return checks_->occurrences->AddCounted(o, kGroupGrave);
}

}  // namespace kav
