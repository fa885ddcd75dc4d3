#include "budget/budget_export.h"

#include "base/money.h"
#include "base/replacing_file.h"
#include "base/trim.h"
#include "budget/budget_record.h"
#include "budget/procedure_facts.h"
#include "store/table_numbers.h"
#include "store/financing_type.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

constexpr ReferenceIndex kBudgetByCompetence{"IPU", "IPU_CMP + IPU_UID + IPU_TPFIN + IPU_PA"};
constexpr std::string_view kLineEnd = "\r\n";

// A unit value from a total and its quantity; 0 when the quantity is 0.
int64_t unit_cents(int64_t total_cents, int64_t quantity) {
  return div_round(total_cents, quantity, 0, 0);
}

// The budget row of the current IPU record.
BudgetRow row_of(const IndexScope& s) {
  const xbase::Table& t = *s.table();
  const auto cents = [&](const char* name) { return get_scaled(t, t.field_index(name), 2); };
  const auto count = [&](const char* name) { return get_scaled(t, t.field_index(name), 0); };
  BudgetRow r;
  r.competence = std::string(s.field("IPU_CMP"));
  r.establishment = std::string(s.field("IPU_UID"));
  r.procedure = std::string(s.field("IPU_PA"));
  r.financing = std::string(s.field("IPU_TPFIN"));
  r.level = std::string(s.field("IPU_NAPU"));
  r.quantity = count("IPU_QT_O");
  r.unit_cents = cents("IPU_VU_O");
  r.total_cents = cents("IPU_VL_O");
  r.presented_quantity = count("IPU_QT_P");
  r.presented_total = cents("IPU_VL_P");
  r.presented_unit = unit_cents(r.presented_total, r.presented_quantity);
  r.approved_quantity = count("IPU_QT_A");
  r.approved_total = cents("IPU_VL_A");
  r.approved_unit = unit_cents(r.approved_total, r.approved_quantity);
  if (is_blank(r.financing)) {
    ProcedureFacts facts;
    find_procedure(r.procedure, r.competence, &facts);
    r.financing = TIPO_FINANC(facts.financing);
  }
  return r;
}

Status write_rows(const BudgetExport& e, ReplacingFile* out, uint64_t* records) {
  IndexScope scope(kBudgetByCompetence);
  if (scope.table() == nullptr) return Status::NotFound("S_IPU.DBF nao pode ser aberta");
  std::string line;
  for (scope.seek(e.competence); scope.at_key(e.competence); scope.skip()) {
    if (scope.field("IPU_ZEMBRA") != "S" || !e.chosen(scope.field("IPU_UID"))) continue;
    const BudgetRow row = row_of(scope);
    const Status st = format_budget_record(row, e.with_production, &line);
    if (!st.ok())
      return Status::Invalid(row.establishment + " " + row.procedure + ": " + st.message());
    line += kLineEnd;
    KAV_RETURN_IF_ERROR(out->Append(line));
    ++*records;
  }
  return Status::Ok();
}

}  // namespace

std::string budget_export_header(std::string_view open_competence, std::string_view version) {
  std::string v(version);
  v.resize(10, ' ');
  return "KAV" + std::string(open_competence) + v + std::string(123, ' ');
}

Status write_budget_export(const BudgetExport& e, uint64_t* records, bool* created) {
  *records = 0;
  *created = false;
  // Something other than a file under the name cannot be replaced by one.
  FileInfo there;
  if (file_system().Stat(e.path, &there).ok() && !there.regular())
    return Status::Invalid("nao e um arquivo comum: " + e.path);
  ReplacingFile out(e.path);
  KAV_RETURN_IF_ERROR(out.Open());
  *created = true;
  if (e.with_production)
    KAV_RETURN_IF_ERROR(
        out.Append(budget_export_header(e.open_competence, e.program_version) + std::string(kLineEnd)));
  KAV_RETURN_IF_ERROR(write_rows(e, &out, records));
  return out.Commit();
}

}  // namespace kav
