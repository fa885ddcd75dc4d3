// The value table of the open competence: a procedure valued twice for the
// same municipality and type leaves the valuation no single value.
#include <string>

#include "consistency/table_checks/table_check_steps.h"
#include "consistency/table_checks/table_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kValues("VPA", "VPA_CMP + VPA_PA + VPA_MUN + VPA_TIPO");

}  // namespace

Status check_values(const TableChecks& checks) {
  Repeats met;
  return walk_index(
      kValues, checks.open_competence,
      [&](xbase::Table& t, std::string_view key) {
        if (!met.met(key)) {
          met.keep(key);
          return Status::Ok();
        }
        Occurrence o;
        o.cmp = raw_field(t, "VPA_CMP");
        o.tipo = "V";
        o.procedim = raw_field(t, "VPA_PA");
        o.cod_erro = "XXXX";
        o.descr_erro = "AVISO : TABELA DE VALORES DUPLICADA, IMPORTE DO FPO";
        return add_finding(checks, o, kGroupGrave, "VLR ",
                           "* TABELA DE VALORES DUPLICADA! IMPORTE DO FPO!");
      },
      &checks);
}

}  // namespace kav
