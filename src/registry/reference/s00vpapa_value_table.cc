#include "registry/reference/s00vpapa_value_table.h"

#include <string>
#include <vector>

#include "base/money.h"
#include "base/trim.h"
#include "platform/keys.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/financing_type.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

const ReferenceIndex kVpaKey("VPA", "VPA_CMP + VPA_PA + VPA_MUN + VPA_TIPO");
const ReferenceIndex kPaKey("PA", "PA_CMP + PA_ID");

// The value row being reconciled, as read.
struct ValueRow {
  std::string procedure, manager, type;
  int64_t total = 0, local = 0;  // VPA_TOTAL and VPA_SA, in cents
};

// What the catalogue says of the procedure in the competence.
struct CatalogueRow {
  int64_t total = 0;
  std::string financing;  // trimmed PA_CTF
  std::string sub_type;   // trimmed PA_CTF + PA_RUB
  std::string kind;       // TIPO_FINANC
  bool elective = false;
};

// Fixed corrections of competence 200806: procedure, wrong total, right total.
const struct {
  const char* procedure;
  int64_t wrong, right;
} kCorrections200806[] = {
    {"021106016", 2424, 1234},
    {"021106017", 2468, 1234},
    {"021106019", 2468, 1234},
    {"021106018", 6400, 3817},
};

std::string decimal_text(int64_t cents) {
  std::string out;
  end_on_failure(format_number(cents, kCentsScale, 20, 2, &out));
  return trim(out);
}

class Reconciler {
 public:
  Reconciler(xbase::Table& vpa, std::string competence, std::string manager)
      : vpa_(vpa), competence_(std::move(competence)), manager_(std::move(manager)) {}

  // Steps through the value rows of the competence; false when the
  // operator left with Esc.
  bool reconcile_rows();
  // Adds a value row for every procedure of the competence that has none.
  bool include_missing();

 private:
  void reconcile(uint32_t recno);
  void before_2012(ValueRow& r, const CatalogueRow& c);
  bool from_2012(ValueRow& r, const CatalogueRow& c);
  void financing(const CatalogueRow& c);
  void make_local(ValueRow& r, const CatalogueRow& c);
  void correct_total(ValueRow& r, int64_t right, const std::string& prefix,
                     const std::string& middle);
  void remove(const std::string& line);

  bool find_catalogue(const std::string& procedure, CatalogueRow* out) const;
  std::vector<uint32_t> rows_of_competence() const;
  void go(uint32_t recno) { end_on_failure(vpa_.GoTo(recno)); }
  void set(const char* field, const std::string& value) {
    end_on_failure(put_value(vpa_, field, value));
  }
  void set_money(const char* field, int64_t cents) { set(field, decimal_text(cents)); }
  void line(const std::string& text) { report().say_next(0, text); }

  xbase::Table& vpa_;
  std::string competence_;
  std::string manager_;  // the secretariat's manager code
};

std::vector<uint32_t> Reconciler::rows_of_competence() const {
  std::vector<uint32_t> rows;
  IndexScope vpa(kVpaKey);
  for (vpa.seek(competence_); vpa.at_key(competence_); vpa.skip()) rows.push_back(vpa.table()->recno());
  return rows;
}

bool Reconciler::find_catalogue(const std::string& procedure, CatalogueRow* out) const {
  IndexScope pa(kPaKey);
  if (!pa.seek_exact(competence_ + procedure)) return false;
  out->total = hundredths(pa.field("PA_TOTAL"));
  out->financing = trim(pa.field("PA_CTF"));
  out->sub_type = rtrim(out->financing + std::string(pa.field("PA_RUB")));
  out->kind = TIPO_FINANC(out->financing);
  out->elective = pa.field("PA_ELETIVA") == "S";
  return true;
}

// Each row is visited by its record number, taken before any row changes:
// a row whose key changes or that is deleted neither moves the walk nor is
// met again.
bool Reconciler::reconcile_rows() {
  for (const uint32_t recno : rows_of_competence()) {
    if (FTECLA_ESC()) return false;
    reconcile(recno);
  }
  end_on_failure(vpa_.Flush());
  return true;
}

void Reconciler::reconcile(uint32_t recno) {
  go(recno);
  if (vpa_.deleted()) return;
  ValueRow r{field_value(vpa_, "VPA_PA"), field_value(vpa_, "VPA_MUN"),
             field_value(vpa_, "VPA_TIPO"), hundredths(field_value(vpa_, "VPA_TOTAL")),
             hundredths(field_value(vpa_, "VPA_SA"))};
  MENSAGEM(AVISE, " percorrendo Proc. " + r.procedure, 19);
  CatalogueRow c;
  const bool listed = find_catalogue(r.procedure, &c);
  go(recno);
  if (!listed) return remove("EXCLUIDO " + r.procedure + ": VALOR: " + money_text(r.total));
  if (competence_ < "201208") {
    before_2012(r, c);
  } else if (from_2012(r, c) && is_blank(r.manager)) {
    make_local(r, c);
  }
}

void Reconciler::correct_total(ValueRow& r, int64_t right, const std::string& prefix,
                               const std::string& middle) {
  line(prefix + r.procedure + middle + money_text(r.total) + " PARA " + money_text(right));
  r.total = right;
  set_money("VPA_TOTAL", right);
}

void Reconciler::remove(const std::string& text) {
  line(text);
  end_on_failure(vpa_.Delete());
}

void Reconciler::before_2012(ValueRow& r, const CatalogueRow& c) {
  set("VPA_MVM", competence_);
  if (r.total != c.total) {
    if (c.kind == "3") {
      correct_total(r, c.total, "PROCED. FAEC: ", ": VALOR CORRIGIDO DE ");
    } else if (c.total > r.total) {
      correct_total(r, c.total, "PROCED.: ", ": VLR CORRIGIDO DE ");
    }
  }
  if (competence_ != "200806") return;
  for (const auto& fix : kCorrections200806) {
    if (r.procedure == fix.procedure && r.total == fix.wrong)
      correct_total(r, fix.right, "PROCED.: ", ": VLR CORRIGIDO DE ");
  }
}

// False when the row was deleted.
bool Reconciler::from_2012(ValueRow& r, const CatalogueRow& c) {
  const bool local = r.type == "2", federal = r.type == "1", faec = c.kind == "3";
  const bool until_201509 = competence_ <= "201509";
  if (r.local > 0 && faec && local && until_201509) {
    correct_total(r, c.total, "PROCED. FAEC: ", ": VALOR CORRIGIDO DE ");
    r.local = 0;
    set_money("VPA_SA", 0);
  }
  if (r.local < 0) {
    line("PROCED.: " + r.procedure + ": VLR CORRIGIDO DE " + money_text(r.local + c.total) +
         " PARA " + money_text(c.total));
    r.local = 0;
    set_money("VPA_SA", 0);
  }
  if (local && !is_blank(r.manager)) financing(c);
  if (local && faec) {
    if (until_201509 && r.total + r.local != c.total) {
      correct_total(r, c.total, "PROCED. FAEC: ", ": VALOR CORRIGIDO DE ");
      r.local = 0;
      set_money("VPA_SA", 0);
    } else if (!until_201509 && r.total < c.total) {
      correct_total(r, c.total, "PROCED. FAEC: ", ": VALOR CORRIGIDO DE ");
    }
  }
  if (local && (c.kind == "1" || c.kind == "2") && r.total < c.total) {
    correct_total(r, c.total, "PROCED. " + financing_name(c.kind) + ": ", ": VALOR CORRIGIDO DE ");
  }
  const std::string federal_prefix = "GESTOR:" + r.manager + " PROCED.: ";
  if (federal && competence_ >= "201508" && r.total > c.total) {
    correct_total(r, c.total, federal_prefix, ": VALOR FEDERAL CORRIGIDO DE ");
  }
  if (federal && !c.elective && (competence_ < "202205" || competence_ >= "202303")) {
    remove(federal_prefix + r.procedure + ": EXCLUIDO! PARCELA DE VALOR FEDERAL NAO PERMITIDO! ");
    return false;
  }
  return true;
}

void Reconciler::financing(const CatalogueRow& c) {
  const std::string procedure = field_value(vpa_, "VPA_PA");
  const std::string financing = trim(field_value(vpa_, "VPA_CTF"));
  if (financing != c.financing) {
    line("PROCED.: " + procedure + ": ALTERADO TIPO DE FINANC." + financing + " PARA " +
         c.financing);
    set("VPA_CTF", c.financing);
  }
  const std::string sub_type = rtrim(field_value(vpa_, "VPA_RUB"));
  if (sub_type != c.sub_type) {
    line("PROCED.: " + procedure + ": ALTERADO SUB TIPO DE FINANC." + sub_type + " PARA " +
         c.sub_type);
    set("VPA_RUB", c.sub_type);
  }
}

// A row without manager becomes the secretariat's local row, unless the
// secretariat already has a local row of the procedure: a second row of
// that key is not made, the row is deleted and said so.
void Reconciler::make_local(ValueRow& r, const CatalogueRow& c) {
  const uint32_t recno = vpa_.recno();
  bool taken = false;
  {
    IndexScope vpa(kVpaKey);
    taken = vpa.seek_exact(competence_ + r.procedure + manager_ + "2") &&
            vpa.table()->recno() != recno;
  }
  go(recno);
  if (taken) {
    return remove("PROCED.: " + r.procedure + ": EXCLUIDO! JA EXISTE NO GESTOR " + manager_ +
                  " COM TIPO = LOCAL ");
  }
  set("VPA_MUN", manager_);
  set("VPA_TIPO", "2");
  set_money("VPA_SA", r.total - c.total);
  set("VPA_CTF", c.financing);
  set("VPA_RUB", c.sub_type);
  line("PROCED.: " + r.procedure + ": INCLUIDO NO GESTOR " + manager_ + " COM TIPO = LOCAL ");
}

bool Reconciler::include_missing() {
  IndexScope pa(kPaKey);
  for (pa.seek(competence_); pa.at_key(competence_); pa.skip()) {
    if (FTECLA_ESC()) return false;
    const std::string procedure(pa.field("PA_ID"));
    if (text_part(procedure, 7, 3) == "000") continue;
    {
      IndexScope vpa(kVpaKey);
      if (vpa.seek(competence_ + procedure)) continue;
    }
    const int64_t total = hundredths(pa.field("PA_TOTAL"));
    line("INCLUSAO " + procedure + ": VALOR: " + money_text(total));
    end_on_failure(vpa_.Append());
    set("VPA_CMP", competence_);
    set("VPA_PA", procedure);
    set_money("VPA_TOTAL", total);
  }
  end_on_failure(vpa_.Flush());
  return true;
}

// The value table, created empty only when its file is missing: one that
// exists and cannot be opened is reported and left as it is.
xbase::Table* open_value_table() {
  if (!store().exists("S_VPA.DBF")) {
    MENSAGEM(ESPERE, "Sera reconstruida a tabela de valores vigentes");
    if (!create_table(store(), "S_VPA", false)) return nullptr;
  }
  if (USAR("VPA")) return store().table("VPA");
  MENSAGEM(ESPERE, "TABELA DE VALORES ILEGIVEL - RESTAURE A COPIA DE SEGURANCA");
  return nullptr;
}

bool has_competence(const ReferenceIndex& index, const std::string& competence) {
  IndexScope scope(index);
  return scope.seek(competence);
}

}  // namespace

Reconciliation S00VPAPA() {
  if (!USAR("PA")) return Reconciliation::kRefused;
  xbase::Table* vpa = open_value_table();
  if (vpa == nullptr) return Reconciliation::kRefused;
  MENSAGEM(AVISE, "Consistindo tabela de valores - alguns min. / 4.000 registros ", 18);
  const std::string competence = control_field("CTR", "CTR_MVM");
  if (!has_competence(kPaKey, competence)) {
    MENSAGEM(ESPERE, "Arquivo de Procedimentos nao tem a competencia atual");
    return Reconciliation::kRefused;
  }
  if (!has_competence(kVpaKey, competence))
    MENSAGEM(ESPERE, "Arquivo de Vpa nao tem a competencia atual");
  if (!OPTA_SAIDA(ESCOLHER, "RVPAXPA")) {
    return keyboard().last_key() == key::kEsc ? Reconciliation::kAbandoned
                                              : Reconciliation::kRefused;
  }
  const std::string manager = control_field("SS", "SS_GESTAO");
  ReportWriter& out = report();
  out.say(out.line(), 0, "CONSISTENCIA ENTRE TABELA DE REFERENCIA (S_PA) E DE VALORES (S_VPA) ");
  out.say_next(0, "COMPETENCIA:" + competence + "  GESTAO:" + manager);
  out.say_next(0, "");
  Reconciler r(*vpa, competence, manager);
  if (!r.reconcile_rows() || !r.include_missing()) return Reconciliation::kAbandoned;
  report().say_next(0, "Fim do comparativo entre tabelas PA e VPA");
  OPTA_SAIDA(FECHAR);
  return Reconciliation::kDone;
}

}  // namespace kav
