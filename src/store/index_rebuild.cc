#include "store/index_rebuild.h"

#include <cstring>

#include "store/store_global.h"

namespace kav {

const std::vector<RebuildGroup>& rebuild_groups() {
  // CFA appears twice in the registry group: it is rebuilt twice.
  static const std::vector<RebuildGroup> kGroups = {
      {"INDCAD", "CADASTRO", "UPS / EMU / SRV / MNT",
       {"UPS", "EMU", "SRV", "MNT", "CFA", "UPSHA", "UPSGES", "UPSRC", "CFA", "FORNEC", "EQUIPE",
        "UPSPRF"}},
      {"INDORC", "ORCAMENTO", "IPU", {"IPU"}},
      {"INDPROD", "PRODUÇÃO", "BPA-C / BPA-I / APAC / RAAS",
       {"PRD", "BPI", "APA", "PAP", "CNSQTD", "BPIHST", "RAS", "RAPA", "PRDHST", "APCNES_TERC"}},
      {"INDDIF", "DIFERENÇA DE PAGAMENTO", "DPG", {"DPG"}},
      {"INDVAL", "VALOR BRUTO", "CRD", {"CRD"}},
      {"INDTAB", "TABELAS", "CD / CDN / MN / ADESAO / FXAPAC / FXRAAS",
       {"CEP", "CD", "CDN", "MN", "CADMUN", "ADESAO", "FXAPAC", "PRFIRR", "FXRAAS"}},
      {"INDPROC", "PROCEDIMENTO", "PA / PACBO / VPA / PASRV / PACID / CID / PAPA / PAREGR",
       {"PA", "PACBO", "PACID", "VPA", "PASRV", "PAPA", "CID", "RUB", "PAHA", "PAIN", "DEPARA",
        "PAREGR", "PADET"}},
  };
  return kGroups;
}

void rebuild_group(const RebuildGroup& group) {
  for (const char* alias : group.aliases) {
    USAR(alias, true);
    const Status st = store().workspace().CloseAll();
    if (!st.ok()) store().ui().show_and_wait("ERRO AO FECHAR ARQUIVOS: " + st.message());
  }
}

namespace {

void rebuild_named(const char* name) {
  for (const RebuildGroup& g : rebuild_groups())
    if (std::strcmp(g.name, name) == 0) return rebuild_group(g);
}

}  // namespace

void INDCAD() { rebuild_named("INDCAD"); }
void INDORC() { rebuild_named("INDORC"); }
void INDPROD() { rebuild_named("INDPROD"); }
void INDDIF() { rebuild_named("INDDIF"); }
void INDVAL() { rebuild_named("INDVAL"); }
void INDTAB() { rebuild_named("INDTAB"); }
void INDPROC() { rebuild_named("INDPROC"); }

}  // namespace kav
