#include "consistency/run/s0350_consistency.h"

#include <string>
#include <vector>

#include "consistency/apac_quotas/quota_reports.h"
#include "consistency/register/r0350_occurrence_report.h"
#include "consistency/register/r0350_sex_advisory_report.h"
#include "consistency/run/consistency_run.h"
#include "consistency/run/progress_lines.h"
#include "consistency/run/s0350_parameters.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"

namespace kav {

namespace {

const std::vector<std::string> kProblemsNotice = {
    "                      Leia com atencao:                         ", " ",
    "  FORAM ENCONTRADOS PROBLEMAS NA BASE DURANTE A CONSISTENCIA    ", " ",
    " ANALISE O RELATORIO, VEJA A NECESSIDADE DE IMPORTAR CNES E FPO ", " ",
    "              E EXECUTE A CONSISTENCIA NOVAMENTE                "};

// The findings offered as a report, then how the run ended.
void conclude(const RunChoice& choice, const RunOutcome& outcome) {
  if (outcome.findings == 0) {
    MENSAGEM(ESPERE, "CONSISTENCIA CONCLUIDA SEM OCORRENCIAS ENCONTRADAS ! ");
    return;
  }
  if (CONFIRMA("DESEJA GERAR O RELATORIO DE CRITICA ") == "S")
    (void)print_occurrence_report({choice.instruments, choice.only_unchecked, choice.shipment});
  MENSAGEM(ESPERE, "CONSISTENCIA CONCLUIDA ! ");
  if (!outcome.grave) return;
  MENSAGEM(ESPERE, "!PROBLEMAS ENCONTRADOS NA CONSISTENCIA!");
  MENSAGEM2(kProblemsNotice);
}

bool consist(bool automatic) {
  if (control_field("CTR", "CTR_CRD") != "A") {
    MENSAGEM2({"O VALOR BRUTO JA FOI PROCESSADO.",
               "SE NECESSARIO, RESTAURE COPIA DE SEGURANCA ANTERIOR DO VALOR BRUTO"});
    return false;
  }
  RunChoice choice;
  if (!automatic) {
    CABEC("0350", "CONSISTENCIA DA PRODUCAO");
    if (!ask_run_choice(&choice)) return false;
  }
  ProgressLines lines;
  RunHooks hooks;
  hooks.step = [&lines](const std::string& title) { lines.Step(title); };
  hooks.progress = [&lines](uint64_t done, uint64_t total, const std::string& record) {
    lines.Advance(done, total, record);
  };
  hooks.notice = [](const std::string& text) { MENSAGEM(ESPERE, text); };
  hooks.lmc_report = [] { (void)IMP_CRIT_LMC(); };
  hooks.trastuzumab_report = [] { (void)IMP_CRIT_TRASTUZUMABE(); };
  hooks.sex_report = [] { (void)print_sex_advisories(); };
  RunOutcome outcome;
  const Status run = run_consistency(choice, hooks, &outcome);
  if (!run.ok()) {
    MENSAGEM2(
        {"CONSISTENCIA INTERROMPIDA POR ERRO:", run.message(), "EXECUTE A CONSISTENCIA NOVAMENTE"});
    return false;
  }
  lines.Complete();
  conclude(choice, outcome);
  return true;
}

}  // namespace

bool S0350(bool automatic) {
  // The closing run's dialogs go to its list, not to the operator.
  const bool was_unattended = shell().LCREDAUTO;
  shell().LCREDAUTO = was_unattended || automatic;
  const bool ran = consist(automatic);
  shell().LCREDAUTO = was_unattended;
  return ran;
}

}  // namespace kav
