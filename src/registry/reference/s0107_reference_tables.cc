#include "registry/reference/s0107_reference_tables.h"

#include <functional>
#include <string>
#include <vector>

#include "registry/reference/box_menu.h"
#include "registry/reference/cdn_code_list.h"
#include "registry/reference/consiste_bdkav_kit_integrity.h"
#include "registry/reference/minimum_versions.h"
#include "registry/reference/s00vpapa_value_table.h"
#include "registry/reference/s010702_current_values.h"
#include "registry/reference/s010705_procedures.h"
#include "registry/reference/s01071x_reference_lists.h"
#include "registry/reference/s0107apac_processed_ranges.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/pick_list.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"

namespace kav {

namespace {

// An entry opens the code list of `group` (searched by codes of
// `code_width` characters) or runs `run`.
struct NationalTable {
  const char* label;
  const char* group;
  int code_width;
  void (*run)();
};

void procedure_menu() {
  run_box_menu(6, 48, 78,
               {{"CONSISTENCIA TABELA VALORES  ",
                 [] {
                   if (control_field("CTR", "CTR_CRD") != "A") {
                     MENSAGEM(ESPERE, "Deve consistir Tabelas ANTES DO CREDITO");
                     return;
                   }
                   S00VPAPA();
                 }},
                {"CONSULTA VALORES VIGENTES    ", S010702},
                {"CONSULTA PROCEDIMENTOS       ", S010705}});
}

void kit_check() {
  if (!CONSISTE_BDKAV())
    MENSAGEM(ESPERE, "Erro encontrado! baixe o BDKAV novamente e atualize TODOS os arquivos!");
}

void minimum_versions() {
  if (control_field("CTR", "CTR_MVM") < "201603") {
    MENSAGEM(ESPERE, "OPÇÃO A PARTIR DA COMPETENCIA MARÇO/2016");
    return;
  }
  check_minimum_versions();
}

const NationalTable kTables[] = {
    {"TIPO DE UNIDADE", "01", 2, nullptr},
    {"TIPO DE PRESTADOR", "02", 2, nullptr},
    {"PROCEDIMENTO", nullptr, 0, procedure_menu},
    {"SERVICO", "05", 3, nullptr},
    {"CLASS. SERVICOS", "06", 3, nullptr},
    {"TURNO DE ATENDIMENTO", "03", 2, nullptr},
    {"FLUXO CLIENTELA", "04", 2, nullptr},
    {"CBO", "50", 2, nullptr},
    {"HABILITACAO", "47", 2, nullptr},
    {"TIPO DE FINANC-PROCED", "46", 2, nullptr},
    {"LAUDO", "52", 2, nullptr},
    {"CARATER DE ATENDIMENTO", "53", 2, nullptr},
    {"TIPO DE DOCUMENTO", "51", 2, nullptr},
    {"MOTIVO DE SAIDA", "30", 2, nullptr},
    {"NACIONALIDADE", "31", 2, nullptr},
    {"CID 10", nullptr, 0, S010710},
    {"RACA/COR", "54", 2, nullptr},
    {"MUNICIPIOS", nullptr, 0, S010711},
    {"RUBRICA", nullptr, 0, S010712},
    {"COMPLEXIDADE", "45", 2, nullptr},
    {"FAIXA DE APAC", nullptr, 0, S0107APAC},
    {"ETNIAS INDIGENAS", "58", 2, nullptr},
    {"CEP", nullptr, 0, S010713},
    {"LOGRADOUROS", "61", 2, nullptr},
    {"CONSISTENCIA DO BDKAV", nullptr, 0, kit_check},
    {"VERIFICA VERSAO MINIMA", nullptr, 0, minimum_versions},
    {"ATRIBUTOS COMPLEMENTARES", "64", 3, nullptr},
};

}  // namespace

// The list shows over the caller's screen, which comes back after every
// entry.
void S0107() {
  std::vector<std::string> labels;
  for (const NationalTable& t : kTables) labels.emplace_back(t.label);
  const Region whole = screen().save_all();
  for (;;) {
    std::string chosen;
    APOP(5, 26, 20, 53, labels, chosen, false, "TABELAS NACIONAIS");
    if (chosen.empty()) return;
    for (const NationalTable& t : kTables) {
      if (chosen != t.label) continue;
      if (t.group != nullptr) {
        show_code_list(t.label, t.group, t.code_width);
      } else {
        t.run();
      }
    }
    screen().restore(whole);
  }
}

}  // namespace kav
