#include "budget/budget_critique.h"

#include <unordered_map>

#include "base/trim.h"
#include "base/val.h"
#include "budget/budget_record.h"
#include "budget/budget_work_tables.h"
#include "budget/procedure_facts.h"
#include "intake/reference_lookup.h"
#include "shell/dbf_cursor.h"
#include "shell/message.h"
#include "shell/report_header.h"
#include "shell/report_output.h"
#include "shell/report_writer.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kReportName = "R0206IPT";
constexpr const char* kFirstColumns = "UNIDADE  COMPET. PROCED. QTD.ORC ARQUIVO      OCORRENCIA";
constexpr const char* kLaterColumns = "UNIDADE  COMPET. PROCEDIM. QTD.ORC ARQUIVO      OCORRENCIA";
constexpr ReferenceIndex kEstablishments{"UPS", "UPS_ID"};

// The quantity (never negative: it is read as digits) with thousands
// separators, "1.234", right-aligned in 7.
std::string quantity_text(int64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out.size() >= 7 ? out : std::string(7 - out.size(), ' ') + out;
}

std::string padded(std::string_view s, size_t width) {
  std::string out(s);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// What a finding line shows of a row.
struct Finding {
  std::string_view establishment, competence, procedure;
  int64_t quantity;
  std::string_view file;
  std::string text;
};

class CritiqueReport {
 public:
  void Line(const Finding& f) {
    if (pages_ == 0 || report_page_full()) Page();
    const std::string cmp = padded(f.competence, 6);
    report().say_next(1, padded(f.establishment, 7) + "  " + cmp.substr(4, 2) + "/" +
                             cmp.substr(0, 4) + " " + padded(f.procedure, 9) + " " +
                             quantity_text(f.quantity) + " " + padded(f.file, 12) + " " + f.text);
  }

  void Totals(const CritiqueCounts& c) {
    if (pages_ == 0 || report_page_full(-4)) Page();
    char counts[64];
    std::snprintf(counts, sizeof counts, "%4llu  %7llu %5llu", (unsigned long long)c.errors,
                  (unsigned long long)c.correct, (unsigned long long)c.read);
    ReportWriter& r = report();
    r.say(r.line() + 2, 1, "Totais ");
    r.say_next(1, "Erro  Correto Lidos");
    r.say_next(1, counts);
  }

 private:
  void Page() {
    CABEC_R("0206", "RELATORIO DE OCORRENCIAS NA IMPORTACAO DO ORCAMENTO");
    report().say_next(1, pages_ == 0 ? kFirstColumns : kLaterColumns);
    ++pages_;
  }
  int pages_ = 0;
};

// The review of S_IPUL in its index order.
class Review {
 public:
  Review(xbase::Table& t, std::string_view open, CritiqueReport* report, CritiqueCounts* counts)
      : t_(t), open_(open), report_(*report), counts_(*counts) {}

  Status Bind() {
    for (auto [name, index] : {std::pair{"IPUL_UPS", &ups_}, {"IPUL_CMP", &cmp_}, {"IPUL_PA", &pa_},
                               {"IPUL_NAPU", &napu_}, {"IPUL_QT_O", &qty_}, {"IPUL_ARQ", &file_}}) {
      *index = t_.field_index(name);
      if (*index < 0) return Status::Corrupt(std::string("campo ") + name + " ausente em S_IPUL");
    }
    return Status::Ok();
  }

  // False when the operator cancelled the report.
  bool Run() {
    check(t_.GoTop());
    while (!t_.eof()) {
      if (!Row()) return false;
    }
    return true;
  }

 private:
  // Reviews the current row and moves past it (past every row of its
  // establishment when the establishment is refused).
  bool Row() {
    const std::string_view level = t_.raw(napu_);
    if (level < "1" || level > "5") check(t_.put_raw(napu_, "4"));
    const std::string uid(t_.raw(ups_));
    if (uid != establishment_) {
      establishment_ = uid;
      if (const char* refusal = EstablishmentRefusal()) return DropEstablishment(refusal);
    }
    ++counts_.read;
    const char* finding = nullptr;
    if (t_.raw(cmp_) != open_) finding = "MOVIMENTO DIFERE DA ATUAL";
    else if (!ProcedureKnown()) finding = "PROCEDIMENTO NAO ENCONTRADO";
    if (finding == nullptr) {
      ++counts_.correct;
    } else {
      ++counts_.errors;
      if (!Report(finding)) return false;
      check(t_.Delete());
    }
    check(t_.Skip());
    return true;
  }

  const char* EstablishmentRefusal() {
    IndexScope scope(kEstablishments);
    if (!scope.seek_exact(establishment_)) return "CNES NAO ENCONTRADO";
    if (scope.field("UPS_IN_ATV") == "D") return "CNES DESATIVADO";
    return nullptr;
  }

  bool DropEstablishment(const char* refusal) {
    ++counts_.errors;
    if (!Report(refusal)) return false;
    while (!t_.eof() && t_.raw(ups_) == establishment_) {
      ++counts_.read;
      check(t_.Delete());
      check(t_.Skip());
    }
    return true;
  }

  bool ProcedureKnown() {
    key_.assign(t_.raw(cmp_));
    key_.append(t_.raw(pa_));
    if (const auto it = known_.find(key_); it != known_.end()) return it->second;
    const bool known = F_RE1(t_.raw(pa_), t_.raw(cmp_));
    known_.emplace(key_, known);
    return known;
  }

  bool Report(const char* text) {
    const std::string file = rtrim(t_.raw(file_));
    report_.Line({t_.raw(ups_), t_.raw(cmp_), t_.raw(pa_), val_int(t_.raw(qty_)), file, text});
    return !FTECLA_ESC();
  }

  static void check(const Status& st) {
    if (!st.ok()) storage_failure(st);
  }

  xbase::Table& t_;
  std::string_view open_;
  CritiqueReport& report_;
  CritiqueCounts& counts_;
  int ups_ = -1, cmp_ = -1, pa_ = -1, napu_ = -1, qty_ = -1, file_ = -1;
  std::string establishment_;
  std::unordered_map<std::string, bool> known_;  // competence + procedure
  std::string key_;
};

}  // namespace

bool budget_critique(const std::vector<DiscardedFile>& discarded, std::string_view open_competence,
                     CritiqueCounts* counts) {
  *counts = CritiqueCounts();
  MENSAGEM("AVISE", "IMPRESSAO DA CRITICA DE IMPORTACAO DO ORCAMENTO");
  if (!OPTA_SAIDA("ESCOLHER", kReportName)) return false;
  CritiqueReport report;
  for (const DiscardedFile& d : discarded) {
    ++counts->errors;
    report.Line({budget_field(d.record, BudgetField::kEstablishment),
                 budget_field(d.record, BudgetField::kCompetence),
                 budget_field(d.record, BudgetField::kProcedure),
                 val_int(budget_field(d.record, BudgetField::kQuantity)), d.file,
                 "CHECAGEM INVALIDA NA LINHA " + std::to_string(d.line) + ", ARQUIVO DESCARTADO"});
    if (FTECLA_ESC()) return false;
  }
  xbase::Table* t = store().table(ipul_table().alias);
  Review review(*t, open_competence, &report, counts);
  if (Status st = review.Bind(); !st.ok()) storage_failure(st);
  if (!review.Run()) return false;
  report.Totals(*counts);
  return OPTA_SAIDA("FECHAR");
}

}  // namespace kav
