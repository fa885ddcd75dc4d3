#include "registry/reference/s01071x_reference_lists.h"

#include "registry/reference/reference_texts.h"
#include "registry/reference/table_browse.h"
#include "shell/toolkit/header.h"
#include "store/fields.h"

namespace kav {

namespace {

const ReferenceIndex kCadmun("CADMUN", "CODUF + CODMUNIC");

BrowseColumn column(const char* heading, int width, const char* field) {
  return {heading, width, [field](const xbase::Table& t) { return field_value(t, field); }};
}

std::string sex_text(const std::string& restriction) {
  if (restriction == "1") return "MAS";
  if (restriction == "3") return "FEM";
  return "M/F";
}

// A list of names: F6 finds a word in `field`, F7 the next row holding it.
void searchable(TableBrowse& b, const char* field) {
  b.hint = "F6=procura palavra  F7=procura novamente  ESC=sai";
  b.word_field = field;
  b.word_missing_again = "PALAVRA NAO ENCONTRADA NOVAMENTE";
}

}  // namespace

void S010710() {
  CABEC("010710", "CODIGO INTERNACIONAL DE DOENCAS - CID 10");
  TableBrowse b;
  b.alias = "CID";
  b.columns = {
      {"Cod.-Sub.Cat", 12,
       [](const xbase::Table& t) { return field_value(t, "CD_COD") + "-" + field_value(t, "SUBCAT"); }},
      column("Descricao", 18, "CD_DESCR"),
      {"Sexo", 4, [](const xbase::Table& t) { return sex_text(field_value(t, "RESTRSEXO")); }},
      {"CMPT.INI", 8, [](const xbase::Table& t) { return month_year(field_value(t, "CMP_INI")); }},
      {"CMPT.FIM", 8, [](const xbase::Table& t) { return month_year(field_value(t, "CMP_FIM")); }},
      column("ESTADIO", 7, "ESTADIO"),
      column("QTD.CAMPOS RAD.", 15, "CAMPOS_RAD"),
  };
  b.empty_message = "NAO EXISTEM CODIGOS CADASTRADOS AINDA.";
  searchable(b, "CD_DESCR");
  browse_table(b);
}

void S010711() {
  CABEC("010711", "Tabela de Municipios - CADMUN.DBF");
  TableBrowse b;
  b.alias = "CADMUN";
  b.columns = {
      {"Cd.IBGE", 7,
       [](const xbase::Table& t) { return field_value(t, "CODUF") + field_value(t, "CODMUNIC"); }},
      column("Nome", 40, "NOME"),
      {"Condicao", 12,
       [](const xbase::Table& t) {
         return field_value(t, "CONDIC") + " " + month_year(field_value(t, "DTHABIL"));
       }},
  };
  b.empty_message = "NAO EXISTEM CODIGOS CADASTRADOS AINDA.";
  searchable(b, "NOME");
  browse_table(b);
}

void S010712() {
  CABEC("010712", "Tabela de Rubricas - S_RUB.DBF");
  TableBrowse b;
  b.alias = "RUB";
  b.columns = {column("Codigo", 6, "RUB_ID"), column("Descricao", 60, "RUB_DC")};
  b.hint = "ESC=sai";
  b.empty_message = "NAO EXISTEM CODIGOS CADASTRADOS AINDA.";
  browse_table(b);
}

void S010713() {
  CABEC("010713", "Tabela de CEPs");
  TableBrowse b;
  b.alias = "CEP";
  b.columns = {
      column("CEP", 8, "CEP"),
      column("Cd.IBGE", 7, "MUNICIPIO"),
      {"Nome", 40,
       [](const xbase::Table& t) { return indexed_field(kCadmun, field_value(t, "MUNICIPIO"), "NOME"); }},
      {"UF", 2,
       [](const xbase::Table& t) {
         return indexed_field(kCadmun, field_value(t, "MUNICIPIO"), "IBGE_UF");
       }},
  };
  b.hint = "0-9=procura CEP  ESC=sai";
  b.empty_message = "NAO EXISTEM CODIGOS CADASTRADOS AINDA.";
  b.search_width = 8;
  browse_table(b);
}

}  // namespace kav
