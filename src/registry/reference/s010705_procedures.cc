#include "registry/reference/s010705_procedures.h"

#include "base/money.h"
#include "registry/reference/competence_prompt.h"
#include "registry/reference/table_browse.h"
#include "shell/toolkit/header.h"
#include "store/fields.h"

namespace kav {

void S010705() {
  CABEC("010705", "PROCEDIMENTO AMBULATORIAL");
  const std::optional<std::string> competence =
      ask_competence(6, 3, control_field("CTR", "CTR_MVM"));
  if (!competence) return;
  TableBrowse b;
  b.alias = "PA";
  b.prefix = *competence;
  b.columns = {
      {"PA", 11,
       [](const xbase::Table& t) { return field_value(t, "PA_ID") + "-" + field_value(t, "PA_DV"); }},
      {"VALOR", 12,
       [](const xbase::Table& t) { return money_column(hundredths(field_value(t, "PA_TOTAL")), 12); }},
      {"Descricao", 38, [](const xbase::Table& t) { return field_value(t, "PA_DC"); }},
      {"Rub.", 4, [](const xbase::Table& t) { return field_value(t, "PA_RUB"); }},
      {"Mod", 3, [](const xbase::Table& t) { return field_value(t, "PA_DOC"); }},
      {"Laudo", 5, [](const xbase::Table& t) { return field_value(t, "PA_LAUDO"); }},
  };
  b.hint = "ENTER=detalhe  0-9=procura codigo  F6=procura palavra  ESC=sai";
  b.empty_message = "Nao existem procedimentos nesta competencia";
  b.search_width = 9;
  b.word_field = "PA_DC";
  b.word_missing = "OCORRENCIA NAO ENCONTRADA";
  b.copy = [](const xbase::Table& t) { return field_value(t, "PA_ID"); };
  b.on_enter = [](xbase::Table& t) { S010755(t); };
  browse_table(b);
}

}  // namespace kav
