#include "registry/reference/cdn_code_list.h"

#include "registry/reference/table_browse.h"
#include "shell/toolkit/header.h"
#include "store/fields.h"

namespace kav {

void show_code_list(const std::string& entry, const std::string& group, int code_width) {
  const bool ranges = group == "56";
  CABEC("0107", "TABELAS NACIONAIS - " + entry);
  TableBrowse b;
  b.alias = "CDN";
  b.prefix = group;
  b.columns = {
      {ranges ? "UF" : "Codigo", 10, [](const xbase::Table& t) { return field_value(t, "CDN_IT"); }},
      {ranges ? "APAC INICIAL  APAC FINAL" : "Descricao", 60,
       [](const xbase::Table& t) { return field_value(t, "CDN_DSCR"); }},
  };
  b.hint = ranges ? "ESC=sai (OBS : NUMERACAO SEM O DIGITO)" : "ESC=sai";
  b.search_width = code_width;
  b.copy = [](const xbase::Table& t) { return field_value(t, "CDN_IT"); };
  browse_table(b);
}

}  // namespace kav
