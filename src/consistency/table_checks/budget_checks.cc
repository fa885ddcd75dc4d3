// The budget rows of the open competence, in the order competence,
// establishment, financing type, procedure: rows the valuation cannot use
// are deleted (an establishment not registered takes all its rows with
// it), a row repeated is told once and its repeats left alone. Every test
// is made on a row, whatever an earlier one found; the row is deleted once.
#include <string>
#include <unordered_map>

#include "base/trim.h"
#include "consistency/table_checks/table_check_steps.h"
#include "consistency/table_checks/table_walk.h"
#include "intake/validators/table_predicates.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kBudget("IPU", "IPU_CMP + IPU_UID + IPU_TPFIN + IPU_PA");
const ReferenceIndex kProcedures("PA", "PA_CMP + PA_ID");

// What a budget finding writes: the code in the register (the totals' own
// when it is "XXXX"), its group and the texts.
struct BudgetFinding {
  std::string_view register_code;
  std::string_view code;
  std::string_view group;
  std::string_view text;  // the register's; the totals' too unless given
  std::string_view totals_text = {};
};

const BudgetFinding kUnknownEstablishment = {"XXXX", "IPUE", kGroupWarning,
                                             "AVISO : CNES NAO ENCONTRADO! ORCAMENTO EXCLUIDO"};
const BudgetFinding kBadFinancing = {"TPIN", "TPIN", kGroupWarning,
                                     "AVISO : TP.FINANC. INVALIDO! ORCAMENTO EXCLUIDO"};
const BudgetFinding kUnknownProcedure = {"XXXX", "PRIN", kGroupWarning,
                                         "AVISO : PROCEDIMENTO NAO ENCONTRADO! ORCAMENTO EXCLUIDO"};
const BudgetFinding kAggregateLevel = {
    "NAPU", "NAPU", kGroupWarning,
    "AVISO : PROCED.DEVE POSSUIR N.DE APURACAO APENAS NO PROCED.! ORC.EXCLUIDO"};
const BudgetFinding kConsultationLevel = {
    "CONS", "CONS", kGroupWarning,
    "AVISO : CONSULTA DEVE POSSUIR N.DE APURACAO APENAS NO PROCED.! ORC.EXCLUIDO"};
const BudgetFinding kRepeated = {"DPLO", "DPLO", kGroupGrave, "",
                                 "* ORCAMENTO DUPLICADO! CORRIGA NO FPO!"};

// The walk's state: what it has looked up and the rows it has kept.
class BudgetCheck {
 public:
  explicit BudgetCheck(const TableChecks& checks) : checks_(checks) {}

  Status Visit(xbase::Table& t, std::string_view key) {
    const std::string_view establishment = raw_field(t, "IPU_UID");
    if (dropped_any_ && establishment == dropped_) return t.Delete();
    if (kept_.met(key)) return TellRepeat(t);
    bool doomed = false;
    if (!establishments_.known(establishment)) {
      KAV_RETURN_IF_ERROR(Tell(t, kUnknownEstablishment));
      dropped_ = establishment;
      dropped_any_ = doomed = true;
    }
    const std::string_view financing = raw_field(t, "IPU_TPFIN");
    if (financing < "1" || financing > "3") {
      KAV_RETURN_IF_ERROR(Tell(t, kBadFinancing));
      doomed = true;
    }
    const std::string_view competence = raw_field(t, "IPU_CMP");
    const std::string_view procedure = raw_field(t, "IPU_PA");
    if (!procedure_known(competence, procedure)) {
      KAV_RETURN_IF_ERROR(Tell(t, kUnknownProcedure));
      doomed = true;
    }
    if (NAOPODECEDERASOBRA(procedure, competence) && raw_field(t, "IPU_NAPU") < "4") {
      KAV_RETURN_IF_ERROR(
          Tell(t, EHCONSULTA(procedure, competence) ? kConsultationLevel : kAggregateLevel));
      doomed = true;
    }
    if (doomed) return t.Delete();
    kept_.keep(key);
    repeat_told_ = false;
    return Status::Ok();
  }

 private:
  Status Tell(const xbase::Table& t, const BudgetFinding& f, std::string_view text = {}) {
    if (text.empty()) text = f.text;
    Occurrence o;
    o.uid = raw_field(t, "IPU_UID");
    o.cmp = raw_field(t, "IPU_CMP");
    o.tipo = "F";
    o.procedim = raw_field(t, "IPU_PA");
    o.cod_erro = f.register_code;
    o.descr_erro = text;
    return add_finding(checks_, o, f.group, f.code, f.totals_text.empty() ? text : f.totals_text);
  }

  // A row repeating the one kept before: told with the first repeat.
  Status TellRepeat(const xbase::Table& t) {
    if (repeat_told_) return Status::Ok();
    repeat_told_ = true;
    const std::string text = "* ORCAMENTO DUPLICADO!(" + text_field(t, "IPU_TPFIN") + "-" +
                             text_field(t, "IPU_PA") + ") CORRIGA NO FPO!";
    return Tell(t, kRepeated, text);
  }

  bool procedure_known(std::string_view competence, std::string_view procedure) {
    SearchKey key;
    key.add(competence, 6).add(procedure, 9);
    const std::string k(key.view());
    auto at = procedures_.find(k);
    if (at == procedures_.end()) at = procedures_.emplace(k, reference_has(kProcedures, k)).first;
    return at->second;
  }

  const TableChecks& checks_;
  Repeats kept_;
  bool repeat_told_ = false;
  std::string dropped_;  // the establishment whose rows all go
  bool dropped_any_ = false;
  EstablishmentMemo establishments_;
  std::unordered_map<std::string, bool> procedures_;  // competence + procedure
};

}  // namespace

Status check_budget(const TableChecks& checks) {
  BudgetCheck check(checks);
  return walk_index(
      kBudget, checks.open_competence,
      [&](xbase::Table& t, std::string_view key) { return check.Visit(t, key); }, &checks);
}

}  // namespace kav
