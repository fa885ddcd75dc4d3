// The trastuzumab quota report (R0350_TRASTUZUMABE): the rows with the
// running share and the limit passed.
#include <string>

#include "consistency/apac_quotas/quota_report_pages.h"
#include "consistency/apac_quotas/quota_reports.h"

namespace kav {

namespace {

std::string line_end(const QuotaRow& r) { return r.erro == "S" ? " ULTRAPASSOU LIMITE" : ""; }

}  // namespace

RunReport IMP_CRIT_TRASTUZUMABE() {
  static const RunReportLayout layout = {
      Quota::kTrastuzumab,
      "ESCOLHA A SAIDA PARA O RELATORIO DE CRITICA DA TRASTUZUMABE",
      "R0350_TRASTUZUMABE",
      "OPERADOR CANCELOU RELATORIO DA TRASTUZUMABE",
      "0350RZB",
      "RELATORIO DE APRESENTACAO DE APAC DE TRASTUZUMABE",
      "QUANTITATIVO DE PROCEDIMENTOS TRASTUZUMABE NA COMP. ",
      "COMPET. MOVNTO. APAC           PROCED.      QTD    S-TOT.      % OCORRENCIA",
      "COMPET. MOVNTO. APAC           PROCED.      QTD    S-TOT.      % OCORRENCIA",
      line_end,
      nullptr,
      {"Conforme PT/ZAV No.73 de 30 de Janeiro de 2013"}};
  return print_quota_report(layout);
}

}  // namespace kav
