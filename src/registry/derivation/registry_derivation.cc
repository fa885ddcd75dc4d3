#include "registry/derivation/registry_derivation.h"

#include <malloc.h>

#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/derivation/derivation_steps.h"
#include "shell/toolkit/message.h"
#include "store/store_global.h"

namespace kav {

namespace {

using Step = Status (*)(Derivation&);

constexpr Step kSteps[] = {
    derive_establishments,   derive_own_staff,        derive_services,
    derive_bought_staff,     derive_habilitations,    derive_contract_rules,
    derive_municipalities,   derive_maintainers,      derive_management,
    derive_teams,            derive_irregular_professionals, derive_bank_agencies,
    COMPARA_COM_KAV,         replace_registry,
};

// The loaded tables in their one order, and the orders the steps seek on
// that they lack: the kit's establishments by code, the staged
// establishments by code and the staged services by establishment, service
// and provider.
Status prepare_orders(const Derivation& d) {
  std::vector<std::string> loaded = {std::string(profterc_table().file), std::string(kLfceskav1File)};
  for (const KitTable& k : kit_load_tables(d.competence)) loaded.emplace_back(k.file);
  for (const std::string& name : loaded) {
    xbase::Table* t = nullptr;
    KAV_RETURN_IF_ERROR(work_table(name, &t));
    if (t->index_count() > 0) KAV_RETURN_IF_ERROR(t->SetOrder(1));
  }
  struct Order {
    const char* table;
    const char* tag;
    const char* key;
  };
  static constexpr Order kOrders[] = {{"LFCES004", "LFCES04C", "CNES"},
                                      {"XUPS", "XUPS3", "UPS_ID"},
                                      {"XSRV", "XSRV2", "SRV_UID + SRV_SR + SRV_TERC"}};
  for (const Order& o : kOrders) {
    xbase::Table* t = nullptr;
    KAV_RETURN_IF_ERROR(work_table(o.table, &t));
    KAV_RETURN_IF_ERROR(add_order(d, *t, o.tag, o.key));
    KAV_RETURN_IF_ERROR(t->SetOrder(1));
  }
  return Status::Ok();
}

Status derive(const CnesImportRun& run, RegistryReplacement& replacement) {
  KAV_RETURN_IF_ERROR(replacement.Begin());
  Derivation d(run, replacement);
  KAV_RETURN_IF_ERROR(prepare_orders(d));
  for (Step step : kSteps) {
    KAV_RETURN_IF_ERROR(step(d));
    // What a step let go of goes back to the system before the next one
    // takes its own.
    ::malloc_trim(0);
  }
  return replacement.Commit();
}

}  // namespace

bool derive_registry(const CnesImportRun& run) {
  RegistryReplacement replacement(store().context().folder);
  const Status st = derive(run, replacement);
  if (st.ok()) return true;
  MENSAGEM2({"ERRO NA ATUALIZACAO DO CADASTRO :", st.message(), " ",
             replacement.marked() ? "O CADASTRO NOVO SERA COMPLETADO NA PROXIMA ENTRADA NO SISTEMA"
                                  : "O CADASTRO ANTERIOR FOI MANTIDO"},
            ESPERE);
  return false;
}

}  // namespace kav
