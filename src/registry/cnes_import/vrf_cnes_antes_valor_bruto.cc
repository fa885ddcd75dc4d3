#include "registry/cnes_import/vrf_cnes_antes_valor_bruto.h"

#include "shell/toolkit/message.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kRequiredFrom = "201304";
constexpr const char* kDefinitive = "2";

}  // namespace

bool VRF_CNES_ANTES_VALOR_BRUTO() {
  if (control_field("CTR", "CTR_MVM") < kRequiredFrom) return true;
  if (!USAR("UPS")) return false;
  xbase::Table& ups = *store().table("UPS");
  const int kit = ups.field_index("UPS_LOCNAC");
  if (kit < 0) return false;
  const int order = ups.order();
  bool definitive = ups.SetOrder(0).ok() && ups.GoTop().ok();
  while (definitive && !ups.eof()) {
    definitive = ups.raw(kit) == kDefinitive && ups.Skip().ok();
  }
  (void)ups.SetOrder(order);
  return definitive;
}

void APRESENTA_MSG_PTZAV1422013() {
  MENSAGEM2({"                         A T E N C A O                          ",
             " ",
             " A PARTIR DA COMPETENCIA ABR/2013 SERA OBRIGATORIA A UTILIZACAO ",
             "  BAIXE O TXT DO SITE CNES E DEPOIS EXECUTE A OPCAO DE DE-PARA  ",
             "       DO KAV, MENU CADASTRO->IMP.TXT CNES E TERC.BRASIL        ",
             "          NAO SERA PERMITIDO A GERACAO DA REMESSA VBQ!          ",
             " Encontra-se na area de acesso restrito de cada gestor de saude.",
             "        CONFORME PORTARIA DE 20/02/2013 DO MINISTERIO DA SAUDE  ",
             "                 SITE DO CNES: http://cnes.datasus.gov.br       "},
            ESPERE);
}

}  // namespace kav
