#include "registry/cnes_import/registry_staging_tables.h"

#include "base/latin1.h"
#include "store/store_global.h"

namespace kav {

const std::vector<StagingTable>& staging_tables() {
  static const std::vector<StagingTable> tables = {
      {"XUPS", "UPS", "UNIDADE_ID C 31", {{"XUPS1", "UNIDADE_ID"}, {"XUPS2", "UPS_MNT"}}},
      {"XMNT", "MNT", "", {{"XMNT1", "MNT_ID + MNT_CGCFI + MNT_CGCDV"}}},
      {"XCD", "CD", "", {{"XCD1", "CD_TB + CD_IT"}}},
      {"XEMU", "EMU", "EMU_UNDID C 31, EMU_TERC C 14",
       {{"XEMU1", "EMU_UID + EMU_TERC + EMU_EMA"}, {"XEMU2", "EMU_UID + EMU_EMA"}}},
      {"XSRV", "SRV", "SRV_UNDID C 31, SRV_TERC C 14",
       {{"XSRV1", "SRV_UID + SRV_SR + SRV_CSF"}}},
      {"XUPSGES", "UPSGES", "", {{"XUPSGES1", "GES_UID"}}},
      {"XPRFIRR", "PRFIRR", "", {}},
      {"XEQUIPE", "EQUIPE", "", {}},
      // Its index is made by the derivation once the rows are in.
      {"XUPSPRF", "UPSPRF", "", {}},
      {"XUPSHA", "UPSHA", "", {{"XUPSHA1", "UPSHA_UPS + UPSHA_HA + UPSHA_INI + UPSHA_FIM"}}},
      {"XUPSRC", "UPSRC", "", {{"XUPSRC1", "UPSRC_UPS + UPSRC_RC + UPSRC_INI + UPSRC_FIM"}}},
  };
  return tables;
}

Status staging_fields(const StagingTable& table, std::vector<xbase::FieldDef>* out) {
  const std::string alias(table.target);
  if (!USAR(alias)) return Status::NotFound("tabela " + alias + " nao pode ser aberta");
  out->clear();
  for (const xbase::Field& f : store().table(alias)->fields()) out->push_back(f.def);
  std::vector<xbase::FieldDef> extra;
  if (!table.extra.empty()) KAV_RETURN_IF_ERROR(xbase::parse_field_list(table.extra, &extra));
  for (const xbase::FieldDef& f : extra) {
    bool present = false;
    for (const xbase::FieldDef& g : *out) present = present || latin1_upper(g.name) == f.name;
    if (!present) out->push_back(f);
  }
  return Status::Ok();
}

}  // namespace kav
