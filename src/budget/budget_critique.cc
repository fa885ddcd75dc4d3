#include "budget/budget_critique.h"

#include <unordered_map>

#include "base/latin1.h"
#include "base/trim.h"
#include "base/val.h"
#include "budget/budget_record.h"
#include "budget/budget_stage.h"
#include "budget/procedure_facts.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/message.h"
#include "store/reference_lookup.h"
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

// What a finding line shows of a row.
struct Finding {
  std::string_view establishment, competence, procedure;
  std::string quantity;  // as shown
  std::string_view file;
  std::string text;
};

class CritiqueReport {
 public:
  void Line(const Finding& f) {
    if (pages_ == 0 || report_page_full()) Page();
    const std::string cmp = pad_right(f.competence, 6);
    report().say_next(1, printable(pad_right(f.establishment, 7) + "  " + cmp.substr(4, 2) + "/" +
                                   cmp.substr(0, 4) + " " + pad_right(f.procedure, 9) + " " +
                                   f.quantity + " " + pad_right(f.file, 12) + " " + f.text));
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

// The review of the staged rows in their order.
class Review {
 public:
  Review(const std::vector<std::string>& files, std::string_view open, CritiqueReport* report,
         CritiqueResult* result)
      : files_(files), open_(open), report_(*report), result_(*result), counts_(result->counts) {}

  // False when the operator cancelled the report.
  bool Run(BudgetStage& stage) {
    end_on_failure(stage.Rewind());
    for (;;) {
      bool more = false;
      end_on_failure(stage.Next(&row_, &more));
      if (!more) return true;
      if (!Row()) return false;
    }
  }

 private:
  // Reviews the current row; the first row of a refused establishment
  // stands for all of them in the report.
  bool Row() {
    if (row_.establishment() != establishment_) {
      establishment_ = std::string(row_.establishment());
      const char* refusal = EstablishmentRefusal();
      refused_ = refusal != nullptr;
      if (refused_) {
        ++counts_.errors;
        if (!Report(refusal)) return false;
      }
    }
    ++counts_.read;
    if (refused_) {
      result_.dropped.push_back(true);
      return true;
    }
    // Rows of one key follow each other: the first read is taken.
    const bool repeated = row_.key() == key_;
    key_.assign(row_.key());
    const char* finding = nullptr;
    if (repeated) finding = "REGISTRO REPETIDO";
    else if (row_.competence() != open_) finding = "MOVIMENTO DIFERE DA ATUAL";
    else if (!ProcedureKnown()) finding = "PROCEDIMENTO NAO ENCONTRADO";
    result_.dropped.push_back(finding != nullptr);
    if (finding == nullptr) {
      ++counts_.correct;
      if (result_.establishments.empty() || result_.establishments.back() != establishment_)
        result_.establishments.push_back(establishment_);
      return true;
    }
    ++counts_.errors;
    return Report(finding);
  }

  const char* EstablishmentRefusal() {
    IndexScope scope(kEstablishments);
    if (!scope.seek_exact(establishment_)) return "CNES NAO ENCONTRADO";
    if (scope.field("UPS_IN_ATV") == "D") return "CNES DESATIVADO";
    return nullptr;
  }

  // Whether the procedure exists in PA for the open competence (the row's),
  // asked of PA once per procedure.
  bool ProcedureKnown() {
    const std::string_view pa = row_.procedure();
    uint64_t code = 0;
    for (const char c : pa) {
      if (c < '0' || c > '9') return Known(other_, std::string(pa));
      code = code * 10 + uint64_t(c - '0');
    }
    return Known(known_, code);
  }

  template <typename Map>
  bool Known(Map& map, const typename Map::key_type& key) {
    if (const auto it = map.find(key); it != map.end()) return it->second;
    const bool known = F_RE1(row_.procedure(), open_);
    map.emplace(key, known);
    return known;
  }

  bool Report(const char* text) {
    report_.Line({row_.establishment(), row_.competence(), row_.procedure(),
                  quantity_text(val_int(row_.quantity())), files_[row_.file()], text});
    return !FTECLA_ESC();
  }

  const std::vector<std::string>& files_;
  std::string_view open_;
  CritiqueReport& report_;
  CritiqueResult& result_;
  CritiqueCounts& counts_;
  StagedRow row_;
  std::string establishment_;
  std::string key_;  // of the row before
  bool refused_ = false;
  std::unordered_map<uint64_t, bool> known_;      // procedures of digits
  std::unordered_map<std::string, bool> other_;  // any other procedure text
};

}  // namespace

bool budget_critique(BudgetStage& stage, const std::vector<std::string>& files,
                     const ReadFindings& read, std::string_view open_competence,
                     CritiqueResult* result) {
  *result = CritiqueResult();
  CritiqueCounts* counts = &result->counts;
  MENSAGEM(AVISE, "IMPRESSAO DA CRITICA DE IMPORTACAO DO ORCAMENTO");
  if (!OPTA_SAIDA(ESCOLHER, kReportName)) return false;
  CritiqueReport report;
  for (const DiscardedFile& d : read.discarded) {
    ++counts->errors;
    report.Line({budget_field(d.record, BudgetField::kEstablishment),
                 budget_field(d.record, BudgetField::kCompetence),
                 budget_field(d.record, BudgetField::kProcedure),
                 quantity_text(val_int(budget_field(d.record, BudgetField::kQuantity))), d.file,
                 d.what + " NA LINHA " + std::to_string(d.line) + ", ARQUIVO DESCARTADO"});
    if (FTECLA_ESC()) return false;
  }
  for (const RefusedLine& r : read.refused) {
    ++counts->errors;
    report.Line({"", r.competence, r.procedure, std::string(7, ' '), r.file,
                 "LINHA " + std::to_string(r.line) + " " + r.what + ", RECUSADA"});
    if (FTECLA_ESC()) return false;
  }
  if (!Review(files, open_competence, &report, result).Run(stage)) return false;
  report.Totals(*counts);
  return OPTA_SAIDA(FECHAR);
}

}  // namespace kav
