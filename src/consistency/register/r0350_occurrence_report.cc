#include "consistency/register/r0350_occurrence_report.h"

#include <string>

#include "base/trim.h"
#include "consistency/register/occurrence_detail_pages.h"
#include "consistency/register/occurrence_groups.h"
#include "consistency/register/occurrence_register.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"

namespace kav {

namespace {

void say(const std::string& line) { report().say_next(1, rtrim(line)); }

void totals_heading(bool continued) {
  say(continued ? "*** TOTAIS DE OCORRENCIAS ENCONTRADAS **** CONTINUACAO ***** "
                : "*** TOTAIS DE OCORRENCIAS ENCONTRADAS ****");
  say("");
  say("GRUPO COD.ERRO  QTD. DESCRICAO  ");
  say(std::string(80, '-'));
}

std::string total_line(const xbase::Table& t) {
  return "  " + field_value(t, "GRUPO") + " " + field_value(t, "COD_ERRO") +
         pad_left(trim(field_value(t, "QTD_TOTAL")), 10) + " " + field_value(t, "DESCR_ERRO");
}

// The legend of the groups, two lines below the totals, on the totals'
// page when it fits there.
void legend() {
  int lines = 2;
  for (const OccurrenceGroup& g : occurrence_groups()) lines += !g.legend.empty();
  if (!report().fits(lines, shell().MAXLINPAG)) start_occurrence_page();
  report().say(report().line() + 2, 1, "LEGENDA DE GRUPO DE OCORRENCIAS :");
  for (const OccurrenceGroup& g : occurrence_groups())
    if (!g.legend.empty()) say(std::string(g.legend));
}

// The totals page(s) and the legend; false when the operator stopped the
// listing.
bool print_totals(xbase::Table& totals) {
  end_on_failure(totals.GoTop());
  if (totals.eof()) return true;
  start_occurrence_page();
  totals_heading(false);
  for (; !totals.eof(); end_on_failure(totals.Skip())) {
    if (report_page_full()) {
      start_occurrence_page();
      totals_heading(true);
    }
    say(total_line(totals));
    if (FTECLA_ESC()) return false;
  }
  legend();
  return true;
}

bool print_details(xbase::Table& findings, const OccurrenceReportScope& scope) {
  OccurrenceDetailPages pages(scope);
  for (end_on_failure(findings.GoTop()); !findings.eof(); end_on_failure(findings.Skip())) {
    pages.finding(findings);
    if (FTECLA_ESC()) return false;
  }
  return true;
}

}  // namespace

RunReport print_occurrence_report(const OccurrenceReportScope& scope) {
  xbase::Table* findings = nullptr;
  xbase::Table* totals = nullptr;
  const Status opened = open_run_table(consiste_table(), &findings);
  if (opened.is_not_found()) return RunReport::kNothing;
  end_on_failure(opened);
  end_on_failure(findings->GoTop());
  if (findings->eof()) return RunReport::kNothing;
  end_on_failure(open_run_table(tot_cons_table(), &totals));
  MENSAGEM(AVISE, "GERANDO - TECLE ESC PARA CANCELAR");
  if (!OPTA_SAIDA(ESCOLHER, "R0350")) {
    MENSAGEM(ESPERE, "OPERADOR CANCELOU RELATORIO DA CONSISTENCIA");
    return RunReport::kRefused;
  }
  report().control(IMPGER(COMPRIMIR));
  if (!print_totals(*totals) || !print_details(*findings, scope)) return RunReport::kCancelled;
  report().control(IMPGER(DESCOMPRIMIR));
  return OPTA_SAIDA(FECHAR) ? RunReport::kPrinted : RunReport::kFailed;
}

}  // namespace kav
