#include "consistency/register/occurrence_groups.h"

namespace kav {

namespace {

constexpr OccurrenceGroup kGroups[] = {
    {"GRV",
     "GRV : ERRO GRAVE - NAO PERMITE EXECUTAR CALCULO DO VALOR BRUTO, ACERTE NA ORIGEM (FPO OU "
     "CNES)",
     true},
    {"ACE", "ACE : ACERTO - ACERTO DA PRODUCAO, EXECUTE CONSISTENCIA NOVAMENTE.", true},
    {"AVS", "AVS : AVISO - AVISO DE CORRECAO NA PRODUCAO, EXECUTE CONSISTENCIA NOVAMENTE.", false},
    {"NOR", "NOR : NORMAL - PROBLEMA NA PRODUCAO, NAO SERA APROVADO ENQUANTO PERSISTIR O PROBLEMA.",
     false},
    {"ADV", "ADV : ADVERTENCIA - PODE SER VERIFICADO, NAO HA GLOSA NESTA MENSAGEM.", false},
    {"ERP", "", true},
};

}  // namespace

std::span<const OccurrenceGroup> occurrence_groups() { return kGroups; }

const OccurrenceGroup* find_occurrence_group(std::string_view code) {
  for (const OccurrenceGroup& g : kGroups)
    if (g.code == code) return &g;
  return nullptr;
}

}  // namespace kav
