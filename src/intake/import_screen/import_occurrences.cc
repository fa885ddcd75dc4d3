#include "intake/import_screen/import_occurrences.h"

#include "shell/report/printer_profile.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

ImportOccurrences::~ImportOccurrences() {
  if (open_) (void)OPTA_SAIDA(FECHAR);
}

bool ImportOccurrences::FPREPREL() {
  MENSAGEM(ESPERE, "EXISTEM REGISTROS A SEREM REJEITADOS");
  if (!OPTA_SAIDA(ESCOLHER, form_.report_name)) return false;
  open_ = true;
  report().control(IMPGER(COMPRIMIR));
  Page();
  return true;
}

void ImportOccurrences::Page() {
  CABEC_R(form_.code, form_.title);
  report().say_next(1, form_.file_line);
  report().say_next(1, form_.columns);
}

bool ImportOccurrences::F_LISTREL(const std::string& line) {
  ++irregular_;
  if (!open_ && (irregular_ > 1 || !FPREPREL())) return false;
  if (report_page_full()) Page();
  report().say_next(1, line);
  return true;
}

bool ImportOccurrences::Close() {
  if (!open_) return true;
  open_ = false;
  report().control(IMPGER(DESCOMPRIMIR));
  return OPTA_SAIDA(FECHAR);
}

bool abandon_wanted() { return CONFIRMA("DESEJA ABANDONAR A IMPORTACAO") == "S"; }

}  // namespace kav
