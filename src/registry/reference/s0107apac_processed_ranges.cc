#include "registry/reference/s0107apac_processed_ranges.h"

#include "registry/reference/box_menu.h"
#include "registry/reference/cdn_code_list.h"
#include "registry/reference/table_browse.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

void browse_processed(const char* alias, const char* title, const char* hint) {
  CABEC("0107", title);
  MENSAGEM(AVISE, "... Aguarde ...", 12);
  TableBrowse b;
  b.alias = alias;
  b.columns = {
      {"INICIO", 12, [](const xbase::Table& t) { return field_value(t, "FX_INI"); }},
      {"FIM", 12, [](const xbase::Table& t) { return field_value(t, "FX_FIM"); }},
  };
  b.hint = hint;
  b.search_width = 12;
  b.search_column = 26;
  b.search_number = true;
  b.lands_before = true;
  b.copy = [](const xbase::Table& t) { return field_value(t, "FX_INI"); };
  b.empty_message = "NAO EXISTEM FAIXAS CADASTRADAS.";
  browse_table(b);
  end_on_failure(store().workspace().Close(alias));
}

}  // namespace

void CONS_FXAPACUTILIZADA() {
  browse_processed("FXAPAC", "TABELAS NAC.- FAIXA NUM.APAC JA PROCESSADAS",
                   "ESC=sai, OBS : NUMERO DE APAC SEM O DIGITO");
}

void CONS_FXRAASUTILIZADA() {
  browse_processed("FXRAAS", "TABELAS NAC.- FAIXA NUM.RAAS JA PROCESSADAS",
                   "ESC=sai, OBS : NUMERO DE RAAS SEM O DIGITO");
}

void S0107APAC() {
  run_box_menu(6, 48, 78,
               {{"FAIXA NUMERICA APAC ELETIVA  ",
                 [] { show_code_list("FAIXA NUMERICA APAC ELETIVA", "56", 12); }},
                {"FAIXA NUM.APAC JA PROCESSADAS", CONS_FXAPACUTILIZADA},
                {"FAIXA NUM.RAAS JA PROCESSADAS", CONS_FXRAASUTILIZADA}});
}

}  // namespace kav
