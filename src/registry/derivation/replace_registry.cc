// The replacement of the registry: every table written anew from the
// staging tables into the folder of the new registry, the secretariat's
// record of the import, and all of them put in place together.
#include "base/clock.h"
#include "registry/cnes_import/progress_area.h"
#include "registry/derivation/derivation_steps.h"
#include "registry/derivation/registry_rows.h"
#include "registry/derivation/replace_tables.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

// A table replaced by a plain copy of its staging table: the rows of the
// table in use whose `kept_field` differs from `kept_value` (the run's
// competence when null) stay; without a field it is emptied.
struct CopiedTable {
  const char* alias;
  const char* staging;
  const char* keep_label;
  const char* label;
  const char* kept_field;
  const char* kept_value;
  bool stamped;  // with the kit type and the checksum
};

constexpr CopiedTable kContractRules{"UPSRC", "XUPSRC", "", "Atualizando Regras Contratuais : ",
                                     nullptr, nullptr, false};
constexpr CopiedTable kMaintainers{"MNT", "XMNT", "Atualizando Mantenedoras (1/2) : ",
                                   "Atualizando Mantenedoras (2/2) : ", "MNT_TPCC", "1", true};
constexpr CopiedTable kAgencies{"CD", "XCD", "", "Atualizando Agencias Bancarias : ", "CD_TB",
                                "15", false};
constexpr CopiedTable kManagement{"UPSGES", "XUPSGES", "Atualizando CNES x Gestao (1/2) : ",
                                  "Atualizando CNES x Gestao (2/2) : ", "GES_CMP", nullptr, false};
constexpr CopiedTable kHabilitations{"UPSHA", "XUPSHA", "", "Atualizando Habilitacoes : ", nullptr,
                                     nullptr, true};

// The tables replaced, closed before the new files are put in place.
constexpr const char* kReplaced[] = {"UPS", "SRV", "EMU", "UPSRC", "MNT", "CD", "UPSGES",
                                     "UPSHA", "PRFIRR", "EQUIPE", "UPSPRF", "SS", "CADMUN", "MN"};

Status replace_copied(const Derivation& d, const CopiedTable& c) {
  xbase::Table* staged = nullptr;
  KAV_RETURN_IF_ERROR(work_table(c.staging, &staged));
  std::unique_ptr<NewTable> to;
  KAV_RETURN_IF_ERROR(NewTable::Create(d.replacement, c.alias, &to));
  if (c.kept_field != nullptr) {
    KAV_RETURN_IF_ERROR(to->Keep(c.keep_label, c.kept_field, c.kept_value ? c.kept_value : d.competence));
  }
  RowStamp stamp;
  if (c.stamped) KAV_RETURN_IF_ERROR(RowStamp::Bind(to->table(), c.alias, d.kit_type, &stamp));
  const int order = staged->order();
  KAV_RETURN_IF_ERROR(staged->SetOrder(0));
  KAV_RETURN_IF_ERROR(copy_rows(*staged, *to, c.label, c.stamped ? &stamp : nullptr));
  KAV_RETURN_IF_ERROR(staged->SetOrder(order));
  return to->Finish();
}

// The secretariat's record of the import: the program's version, when it
// ran, the date of the kit's CFCES000.txt and the condition of management
// the kit gives the installation's municipality.
Status replace_secretariat(const Derivation& d) {
  std::unique_ptr<NewTable> to;
  KAV_RETURN_IF_ERROR(NewTable::Create(d.replacement, "SS", &to));
  KAV_RETURN_IF_ERROR(to->Keep(""));
  xbase::Table& t = to->table();
  KAV_RETURN_IF_ERROR(t.GoTo(t.record_count()));
  const DateTime now = current_clock().now();
  const std::string time = now.time_text();
  const std::string stamp = now.date.text() + time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
  KAV_RETURN_IF_ERROR(put_value(t, "SS_DPCNES", shell().DEF_KAV_VER));
  KAV_RETURN_IF_ERROR(put_value(t, "SS_DEPARA", stamp));
  KAV_RETURN_IF_ERROR(put_value(t, "SS_CFCES0", d.run.cfces000_stamp));
  if (!d.condition.empty()) KAV_RETURN_IF_ERROR(put_value(t, "SS_CONDIC", d.condition));
  return to->Finish();
}

}  // namespace

Status replace_registry(Derivation& d) {
  area_line("...Atualizando o KAV...");
  KAV_RETURN_IF_ERROR(replace_establishments(d));
  KAV_RETURN_IF_ERROR(replace_services(d));
  KAV_RETURN_IF_ERROR(replace_staff(d));
  KAV_RETURN_IF_ERROR(replace_copied(d, kContractRules));
  KAV_RETURN_IF_ERROR(replace_copied(d, kMaintainers));
  KAV_RETURN_IF_ERROR(replace_copied(d, kAgencies));
  KAV_RETURN_IF_ERROR(replace_copied(d, kManagement));
  KAV_RETURN_IF_ERROR(replace_copied(d, kHabilitations));
  KAV_RETURN_IF_ERROR(replace_irregular_professionals(d));
  KAV_RETURN_IF_ERROR(replace_teams(d));
  KAV_RETURN_IF_ERROR(replace_professionals(d));
  KAV_RETURN_IF_ERROR(replace_secretariat(d));
  for (const char* alias : kReplaced) KAV_RETURN_IF_ERROR(store().workspace().Close(alias));
  return Status::Ok();
}

}  // namespace kav
