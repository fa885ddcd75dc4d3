// The LMC quota report (R0350LMC): the rows of each phase under its
// banner, with the line-2 figures and the limits passed.
#include <string>

#include "consistency/apac_quotas/quota_report_pages.h"
#include "consistency/apac_quotas/quota_reports.h"

namespace kav {

namespace {

const char* banner(const QuotaRow& r) {
  if (r.group == "T") return " *** procedimentos fase TRANSFORMACAO *** ";
  if (r.group == "B") return " *** procedimentos fase BLASTICA *** ";
  return " *** procedimentos fase CRONICA *** ";
}

const char* limit_passed(const QuotaRow& r) {
  if (!r.errof.empty() && !r.errol.empty()) return "ULTRAPASSOU LIMITE DA FASE E LINHA";
  if (!r.errof.empty()) return "ULTRAPASSOU LIMITE DA FASE";
  if (!r.errol.empty()) return "ULTRAPASSOU LIMITE DA LINHA";
  return "";
}

std::string line_end(const QuotaRow& r) {
  const std::string line2 = r.stot_2l == 0 ? std::string(6, ' ') : figure(r.stot_2l);
  return " " + line2 + " " + r.perc_2l + " " + limit_passed(r);
}

}  // namespace

RunReport IMP_CRIT_LMC() {
  static const RunReportLayout layout = {
      Quota::kLmc,
      "ESCOLHA A SAIDA PARA O RELATORIO DE CRITICA DA LMC",
      "R0350LMC",
      "OPERADOR CANCELOU RELATORIO DA LMC",
      "0350RMC",
      "RELATORIO DE APRESENTACAO DE APAC DE LCM",
      "QUANTITATIVO DE PROCEDIMENTOS LMC NA COMP. ",
      "COMPET. MOVNTO. APAC           PROCED.      QTD    S-TOT. % FASE %2LIN. OCORRENCIA",
      "COMPET. MOVNTO. APAC           PROCED.      QTD    S-TOT. % FASE ST2LIN %2LIN. OCORRENCIA",
      line_end,
      banner,
      {"PERCENTUAIS LIMITES DAS FASES : BLASTICA 5%, TRANSFORMACAO 20%, CRONICA LIVRE",
       "                        LINHAS: 1a.LINHA LIVRE, 2a.LINHA 15%, 3a.LINHA LIVRE",
       "Conforme PT/ZAV No.90 de 15 de marco de 2011"}};
  return print_quota_report(layout);
}

}  // namespace kav
