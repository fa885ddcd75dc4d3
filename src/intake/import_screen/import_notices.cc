#include "intake/import_screen/import_notices.h"

#include "platform/keys.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

std::string thousands(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

void refuse_sums(const std::vector<std::string>& lines, const std::string& values) {
  MENSAGEM2(lines, AVISE);
  if (keyboard().wait_key().code == key::ctrl_f(10)) MENSAGEM(ESPERE, values);
  MENSAGEM(ESPERE, "AGUARDE O CANCELAMENTO.");
}

bool confirm_import(uint64_t irregular, const std::vector<std::string>& irregular_notice,
                    const std::string& clean_notice) {
  if (irregular > 0) MENSAGEM2(irregular_notice);
  else MENSAGEM(ESPERE, clean_notice);
  return CONFIRMA("DESEJA EFETUAR A IMPORTACAO") == "S";
}

bool F_IMPTOT(const ImportTotals& t) {
  MENSAGEM(AVISE, "RELATORIO DE TOTAIS DE REGISTROS LIDOS");
  if (!OPTA_SAIDA(ESCOLHER, t.code)) {
    MENSAGEM(ESPERE, "OPERADOR CANCELOU IMPRESSAO DA TOTALIZACAO");
    return false;
  }
  CABEC_R(t.code.substr(1), t.title);
  const uint64_t read = t.records + 1;
  const struct {
    const char* caption;
    uint64_t value;
  } rows[] = {{"Registros Lidos:", read},
              {"Header:", 1},
              {t.unit.c_str(), t.units},
              {"Registros Gravados com Erro:", t.with_error},
              {"Sem Erro:", t.clean},
              {"Rejeitados:", t.rejected},
              {"Total:", t.with_error + t.clean + t.rejected}};
  ReportWriter& r = report();
  r.say(r.line() + 2, 0, "");
  for (const auto& row : rows) {
    std::string value = thousands(row.value);
    r.say_next(10, row.caption);
    r.say(r.line(), 50 - static_cast<int>(value.size()), value);
  }
  return OPTA_SAIDA(FECHAR);
}

void offer_situation_reports(const std::string& title, const std::string& name,
                             const std::vector<std::string>& items,
                             const std::function<bool(bool, const std::string&)>& print_one) {
  if (CONFIRMA("DESEJA IMPRIMIR O RELATORIO DE CRITICA ") != "S") return;
  MENSAGEM(AVISE, title);
  const bool only_errors = CONFIRMA("IMPRIME APENAS LINHAS COM ERRO") == "S";
  if (!OPTA_SAIDA(ESCOLHER, name)) {
    MENSAGEM(ESPERE, "OPERADOR CANCELOU RELATORIO SITUACAO DA PRODUCAO");
    return;
  }
  for (const std::string& item : items)
    if (!print_one(only_errors, item)) return;  // Esc ended the report
  (void)OPTA_SAIDA(FECHAR);
}

void import_concluded(const std::vector<std::string>& reminder) {
  MENSAGEM(ESPERE, "OPERACAO DE IMPORTACAO CONCLUIDA ! ");
  MENSAGEM2(reminder);
}

}  // namespace kav
