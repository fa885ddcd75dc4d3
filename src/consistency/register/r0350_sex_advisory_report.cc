#include "consistency/register/r0350_sex_advisory_report.h"

#include <string>

#include "base/trim.h"
#include "consistency/register/sex_advisory_table.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/message.h"
#include "store/fields.h"

namespace kav {

namespace {

constexpr const char* kColumns =
    "COMPET. MOVNTO. CNES    NUMERO APAC      PROCEDIMENTO TIPO CNS             CNS DO MEDICO   "
    "CBO    FOL SEQ";

// "MM/YYYY" of a competence as stored.
std::string month_year(std::string_view yyyymm) {
  const std::string c = pad_right(yyyymm, 6);
  return c.substr(4, 2) + "/" + c.substr(0, 4);
}

// A page: its header, the report's first line on the first page only, and
// the column headings.
void page(const std::string& first_line = "") {
  CABEC_R("0350ADS", "RELATORIO DE APRESENTACAO DE ADVERTENCIA SEXO");
  if (!first_line.empty()) report().say_next(1, first_line);
  report().say_next(1, kColumns);
}

// The line of the current row, its columns under the headings.
std::string line_of(const xbase::Table& t) {
  const auto f = [&](std::string_view name) { return field_value(t, name); };
  return month_year(f("CMP")) + " " + month_year(f("MVM")) + " " + f("UID") + " " + f("APAC") +
         "    " + f("PROCEDIM") + "-" + f("DIGITO") + "  " + f("TIPO") + " " + f("CNS") + " " +
         f("CNSMED") + " " + f("CBO") + " " + f("FOLHA") + " " + f("SEQ");
}

}  // namespace

RunReport print_sex_advisories() {
  xbase::Table* t = nullptr;
  const Status opened = open_run_table(sex_advisory_table(), &t);
  if (opened.is_not_found()) return RunReport::kNothing;
  end_on_failure(opened);
  end_on_failure(t->GoTop());
  if (t->eof()) return RunReport::kNothing;
  MENSAGEM(AVISE, "ESCOLHA A SAIDA PARA O RELATORIO DE ADEVERTENCIA DE SEXO");
  if (!OPTA_SAIDA(ESCOLHER, "R0350_SEXO")) {
    MENSAGEM(ESPERE, "OPERADOR CANCELOU RELATORIO DA ADVERTENCIA DE SEXO");
    return RunReport::kRefused;
  }
  report().control(IMPGER(COMPRIMIR));
  page("LISTAGEM DE PROCEDIMENTOS COM ADVERTENCIA SEXO NA COMP. " +
       month_year(field_value(*t, "CMP")) + " : ");
  for (; !t->eof(); end_on_failure(t->Skip())) {
    if (report_page_full()) page();
    report().say_next(1, line_of(*t));
    if (FTECLA_ESC()) return RunReport::kCancelled;
  }
  report().say_next(1, "Conforme ");
  report().control(IMPGER(DESCOMPRIMIR));
  return OPTA_SAIDA(FECHAR) ? RunReport::kPrinted : RunReport::kFailed;
}

}  // namespace kav
