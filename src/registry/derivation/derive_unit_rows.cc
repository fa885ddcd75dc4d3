// The staging rows taken one for one from a kit file for the kept
// establishments: services, habilitations, contract rules, management
// programmes, teams and irregular professionals. Each step is a row of
// data: its source, its target and the columns it maps.
#include <span>

#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_steps.h"

namespace kav {

namespace {

using F = ColumnForm;

struct UnitRows {
  const char* label;
  const char* source;
  const char* target;
  // The source column that names the establishment: its unit (UNIDADE_ID)
  // or, with `by_code`, its CNES code.
  const char* establishment;
  bool by_code;
  const char* code_field;        // the target field of the establishment's code
  const char* competence_field;  // the target field of the competence, or ""
  // Only the rows whose `only_field` is `only_value` ("": every row).
  const char* only_field;
  const char* only_value;
  // A row already staged is not staged again: the code and the columns,
  // in this order, are the key of the target's first order.
  bool once;
  std::span<const ColumnMap> columns;
};

constexpr ColumnMap kServices[] = {{"SRV_SR", "CODSERVICO"}, {"SRV_CSF", "COD_CLASS"},
                                   {"SRV_UNDID", "UNIDADE_ID"}, {"SRV_TERC", "CNPJCPF"}};
constexpr ColumnMap kHabilitations[] = {
    {"UPSHA_HA", "COD_HA"}, {"UPSHA_INI", "CMP_INI"}, {"UPSHA_FIM", "CMP_FIM"}};
constexpr ColumnMap kContractRules[] = {
    {"UPSRC_RC", "COD_RC"}, {"UPSRC_INI", "CMP_INI"}, {"UPSRC_FIM", "CMP_FIM"}};
constexpr ColumnMap kManagement[] = {{"GES_CPX", "COD_PROG"}, {"GES_IN", "IND_ESTMUN"}};
constexpr ColumnMap kTeams[] = {
    {"EQP_AREA", "COD_AREA", F::kZeros},     {"EQP_SEQ", "COD_EQUIPE", F::kZeros},
    {"EQP_MUN", "COD_MUN"},                  {"EQP_TP", "TP_EQUIPE"},
    {"EQP_NOME", "NM_REFEREN"},              {"EQP_DTINI", "DT_INI", F::kDate},
    {"EQP_DTFIM", "DT_FIM", F::kEndDate},    {"EQP_MOTFIM", "COD_MOTFIM"},
    {"EQP_TPFIM", "COD_TPFIM"},              {"EQP_INE", "COD_INE", F::kAsIs, 0, 0, "201508"}};
constexpr ColumnMap kIrregular[] = {
    {"PRF_CPF", "CPF_PROF"}, {"PRF_CNS", "COD_CNS"}, {"PRF_FLG", "FLG_PT134"}};

const UnitRows kServicesStep{"Processando Serv/Class. : ", "LFCES032", "XSRV", "UNIDADE_ID", false,
                             "SRV_UID", "SRV_CMP", "D_AMBSUS", "1", false, kServices};
const UnitRows kHabilitationsStep{"Processando Habilitacoes : ", "LFCES045", "XUPSHA", "UNIDADE_ID",
                                  false, "UPSHA_UPS", "", "", "", true, kHabilitations};
const UnitRows kContractRulesStep{"Processando Regras Contratuais : ", "LFCES046", "XUPSRC",
                                  "UNIDADE_ID", false, "UPSRC_UPS", "", "", "", true,
                                  kContractRules};
const UnitRows kManagementStep{"Processando CNES x Gestao : ", "LFCES007", "XUPSGES", "UNIDADE_ID",
                               false, "GES_UID", "GES_CMP", "", "", false, kManagement};
const UnitRows kTeamsStep{"Processando Equipes : ", "LFCES037", "XEQUIPE", "UNIDADE_ID", false,
                          "EQP_CNES", "EQP_CMP", "", "", false, kTeams};
const UnitRows kIrregularStep{"Processando Profissionais Irregulares : ", "NFCES071", "XPRFIRR",
                              "CNES", true, "PRF_CNES", "PRF_MVM", "", "", false, kIrregular};

Status run_step(Derivation& d, const UnitRows& step) {
  xbase::Table *from = nullptr, *to = nullptr;
  KAV_RETURN_IF_ERROR(work_table(step.source, &from));
  KAV_RETURN_IF_ERROR(work_table(step.target, &to));
  int establishment = 0, code = 0, competence = -1, only = -1;
  KAV_RETURN_IF_ERROR(bind_fields(*from, {{&establishment, step.establishment}}));
  KAV_RETURN_IF_ERROR(bind_fields(*to, {{&code, step.code_field}}));
  if (*step.competence_field) {
    KAV_RETURN_IF_ERROR(bind_fields(*to, {{&competence, step.competence_field}}));
  }
  if (*step.only_field) KAV_RETURN_IF_ERROR(bind_fields(*from, {{&only, step.only_field}}));
  ColumnCopy columns;
  KAV_RETURN_IF_ERROR(ColumnCopy::Bind(*from, *to, step.columns, d.competence, &columns));
  std::vector<std::pair<int, size_t>> key_parts;  // source column, target width
  for (const ColumnMap& m : step.columns) {
    key_parts.emplace_back(from->field_index(m.source),
                           field_width(*to, to->field_index(m.target)));
  }
  const size_t code_width = field_width(*to, code);

  const int order = from->order();
  KAV_RETURN_IF_ERROR(from->SetOrder(0));
  KAV_RETURN_IF_ERROR(for_each_row(*from, step.label, [&] {
    if (only >= 0 && from->raw(only) != step.only_value) return Status::Ok();
    const std::string named(from->raw(establishment));
    const KeptEstablishment* kept =
        step.by_code ? d.units.kept_code(trim(named)) : d.units.kept_unit(named);
    if (kept == nullptr) return Status::Ok();
    if (step.once) {
      std::string key = fit(kept->code, code_width);
      for (auto [column, width] : key_parts) key += fit(from->raw(column), width);
      bool staged = false;
      KAV_RETURN_IF_ERROR(seek(*to, key, &staged));
      if (staged) return Status::Ok();
    }
    KAV_RETURN_IF_ERROR(to->Append());
    KAV_RETURN_IF_ERROR(to->put_raw(code, kept->code));
    if (competence >= 0) KAV_RETURN_IF_ERROR(to->put_raw(competence, d.competence));
    return columns.Copy(*from, *to);
  }));
  return from->SetOrder(order);
}

}  // namespace

Status derive_services(Derivation& d) { return run_step(d, kServicesStep); }
Status derive_habilitations(Derivation& d) { return run_step(d, kHabilitationsStep); }
Status derive_contract_rules(Derivation& d) { return run_step(d, kContractRulesStep); }
Status derive_management(Derivation& d) { return run_step(d, kManagementStep); }
Status derive_teams(Derivation& d) { return run_step(d, kTeamsStep); }
Status derive_irregular_professionals(Derivation& d) { return run_step(d, kIrregularStep); }

}  // namespace kav
