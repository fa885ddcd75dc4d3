#include "registry/reference/s010702_current_values.h"

#include "base/money.h"
#include "base/trim.h"
#include "registry/reference/competence_prompt.h"
#include "registry/reference/reference_texts.h"
#include "registry/reference/table_browse.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "store/fields.h"

namespace kav {

namespace {

std::string procedure(const xbase::Table& t) { return field_value(t, "VPA_PA"); }

int64_t money(const xbase::Table& t, const char* field) { return hundredths(field_value(t, field)); }

std::vector<BrowseColumn> columns(const std::string& competence) {
  const auto catalogue_total = [competence](const xbase::Table& t, int width) {
    return money_column(hundredths(catalogue_field(competence, procedure(t), "PA_TOTAL")), width);
  };
  if (competence < "201207") {
    return {
        {"PROC", 9, procedure},
        {"Vigente", 14, [](const xbase::Table& t) { return money_column(money(t, "VPA_TOTAL"), 14); }},
        {"Referencia", 14, [=](const xbase::Table& t) { return catalogue_total(t, 14); }},
    };
  }
  return {
      {"Procedim.", 9, procedure},
      {"Munic.", 6, [](const xbase::Table& t) { return field_value(t, "VPA_MUN"); }},
      {"Tipo", 4, [](const xbase::Table& t) { return field_value(t, "VPA_TIPO") == "1" ? "FED" : "LOC"; }},
      {"Valor NOMIQA", 12, [=](const xbase::Table& t) { return catalogue_total(t, 12); }},
      {"Parcela LOC/FED.", 11, [](const xbase::Table& t) { return money_column(money(t, "VPA_SA"), 11); }},
      {"Financiamento.", 14,
       [](const xbase::Table& t) { return code_description("46", field_value(t, "VPA_CTF")); }},
      {"Sub.Tipo Financ.", 16, [](const xbase::Table& t) { return field_value(t, "VPA_RUB"); }},
  };
}

}  // namespace

void S010702() {
  CABEC("010702", "VALORES DE PROCEDIMENTOS AMBULATORIAIS");
  const std::optional<std::string> competence =
      ask_competence(6, 3, control_field("CTR", "CTR_MVM"));
  if (!competence) return;
  TableBrowse b;
  b.alias = "VPA";
  b.prefix = *competence;
  b.columns = columns(*competence);
  b.hint = "ENTER=detalhe  0-9=procura codigo  ESC=sai";
  b.empty_message = "Nao existem procedimentos nesta competencia";
  b.search_width = 9;
  b.copy = procedure;
  b.on_enter = [&](xbase::Table& t) {
    if (in_catalogue(*competence, procedure(t))) {
      MENSAGEM(ESPERE, "Estas alteracoes devem ser feitas no ZEMBRA. e importadas no KAV");
    } else {
      MENSAGEM2({"ERRO GRAVE : proced. da tab.VPA nao consta na tab.PA",
                 "Atualize as tabelas usando a versao mais atual disponivel",
                 "ou Importe a tabela do ZEMBRA"});
    }
  };
  browse_table(b);
}

}  // namespace kav
