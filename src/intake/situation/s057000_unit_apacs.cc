#include "intake/situation/s057000_unit_apacs.h"

#include "base/trim.h"
#include "intake/situation/line_situation.h"
#include "intake/situation/s05700b_apac_print.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

constexpr ReferenceIndex kApacsByMovement{"APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM"};

// The index key of the selection: each part only after the ones before it.
std::string selection_key(const ApacSelection& which) {
  const std::string movement =
      is_blank(which.movement) ? trim(current_field("CTR", "CTR_MVM")) : trim(which.movement);
  SearchKey key;
  key.add(movement, 6).add(trim(which.unit), 7);
  if (!is_blank(which.competence)) {
    key.add(trim(which.competence), 6);
    if (!is_blank(which.number)) key.add(trim(which.number), 13);
  }
  return std::string(key.view());
}

}  // namespace

bool S057000(bool only_errors, const ApacSelection& which) {
  const bool open = competence_open(trim(current_field("CTR", "CTR_CRD")));
  ApacPrintRun run{open ? "Situacao de Producao de APAC" : "Sintese da Producao de APAC",
                   only_errors, ""};
  const std::string key = selection_key(which);
  bool seen = false, printed = false;
  if (xbase::Table* apa = kApacsByMovement.table()) {
    TablePosition keep(*apa);
    IndexScope scope(kApacsByMovement);
    for (scope.seek(key); scope.at_key(key); scope.skip()) {
      seen = true;
      if (only_errors && !apac_has_errors()) continue;
      printed = true;
      if (S05700B(run) == ApacPrintEnd::kEscaped) return true;
    }
  }
  if (!seen) {
    CABEC_R("0570", run.title);
    report().say(report().line() + 2, 1,
                 "NENHUM APAC NESTE PROCESSAMENTO PARA A UNIDADE " + trim(which.unit));
  }
  // Esc is looked for after each printed line; a selection without one
  // still gives the operator the chance.
  return !printed && FTECLA_ESC();
}

}  // namespace kav
