// The notices of an import around its writing: the confirmation (what the
// verification found, then "DESEJA EFETUAR A IMPORTACAO"), the totals
// report, the offer of the situation reports and the closing notices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kav {

// Numbers with thousands separators: 1234567 is "1.234.567".
std::string thousands(uint64_t n);

// Sums that differ from the file's: `lines`, then, when the key that
// dismisses them is Ctrl+F10 (Alt+0 on a terminal), `values` (what was
// computed and expected), then "AGUARDE O CANCELAMENTO.".
void refuse_sums(const std::vector<std::string>& lines, const std::string& values);

// With irregular lines, the framed notice `irregular_notice`; without, the
// line `clean_notice`; then the question. True to import.
bool confirm_import(uint64_t irregular, const std::vector<std::string>& irregular_notice,
                    const std::string& clean_notice);

// What an import read and wrote.
struct ImportTotals {
  std::string code;   // the report's output name, e.g. "R0302"
  std::string title;  // e.g. "TOTALIZACAO DA IMPORTACAO DO BPA"
  std::string unit;   // the caption of the units read, e.g. "BPA(s):"
  uint64_t records = 0;  // read, besides the header
  uint64_t units = 0;
  uint64_t with_error = 0, clean = 0, rejected = 0;
};

// The totals report; false when the operator refused its output ("OPERADOR
// CANCELOU IMPRESSAO DA TOTALIZACAO" shown) or it could not be written.
bool F_IMPTOT(const ImportTotals& totals);

// "DESEJA IMPRIMIR O RELATORIO DE CRITICA ": the report `name` titled
// `title`, `print_one` (only-errors flag, item) for each item until it
// answers false (Esc).
void offer_situation_reports(const std::string& title, const std::string& name,
                             const std::vector<std::string>& items,
                             const std::function<bool(bool, const std::string&)>& print_one);

// "OPERACAO DE IMPORTACAO CONCLUIDA ! " and `reminder` (the consistency
// run still to come).
void import_concluded(const std::vector<std::string>& reminder);

}  // namespace kav
