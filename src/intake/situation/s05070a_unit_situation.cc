#include "intake/situation/s05070a_unit_situation.h"

#include <optional>
#include <vector>

#include "base/latin1.h"
#include "base/trim.h"
#include "base/val.h"
#include "intake/situation/line_situation.h"
#include "intake/validators/competence_dates.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

constexpr const char* kCode = "0507";
constexpr ReferenceIndex kConsolidatedByMovement{"PRD", "PRD_MVM + PRD_UID + PRD_CMP + PRD_FLH"};
constexpr ReferenceIndex kIndividualByUnit{
    "BPI", "BPI_UID + BPI_CMP + BPI_CNSMED + BPI_CBO + BPI_FLH + BPI_SEQ"};
constexpr ReferenceIndex kEstablishments{"UPS", "UPS_ID"};

// Where the columns of a kind of line go (report columns, 0: not shown).
// A valued movement adds the approved quantity, headed "APROV", between
// the quantity and the situation, and "APROV SITUACAO" after the heading.
struct Layout {
  std::string_view heading;
  int seq, procedure, cbo, age, service, quantity_end, situation;
};

constexpr Layout kConsolidated{"SEQ PROCEDIM.      CBO IDADE  QTDE", 1, 5, 17, 25, 0, 34, 36};
constexpr Layout kIndividual{"SEQ PROCEDIM.    CBO   SRV/CLS     QTDE  ", 1, 5, 17, 0, 24, 39, 42};

// One line as printed.
struct PrintedLine {
  std::string seq, procedure, cbo, age, service, quantity;
  std::vector<std::string> situation;
};

// "999999999-9": the procedure with its check digit apart.
std::string procedure_text(std::string_view code) {
  const std::string p = fit(code, 10);
  return p.substr(0, 9) + "-" + p.substr(9);
}

std::string number_text(std::string_view raw, size_t width, char fill) {
  return pad_left(std::to_string(val_int(raw)), width, fill);
}

std::string establishment_name(std::string_view unit) {
  IndexScope scope(kEstablishments);
  if (!scope.seek_exact(unit)) return "CNES NAO CADASTRADO";
  return trim(scope.field("UPS_NMFN"));
}

// Visits, in the index order, the records whose key begins with `key`,
// until `visit` answers false; the table's order and record come back.
template <typename Visit>
bool visit_key(const ReferenceIndex& index, std::string_view key, Visit visit) {
  xbase::Table* t = index.table();
  if (t == nullptr) return true;
  TablePosition keep(*t);
  IndexScope scope(index);
  if (!scope.seek(key)) return true;
  for (; scope.at_key(key); scope.skip())
    if (!visit(scope)) return false;
  return true;
}

class UnitSituation {
 public:
  UnitSituation(bool only_errors, std::string_view unit, const std::string& title)
      : only_errors_(only_errors),
        unit_(unit),
        title_(title),
        movement_(fit(current_field("CTR", "CTR_MVM"), 6)),
        open_(competence_open(trim(current_field("CTR", "CTR_CRD")))) {}

  // True when the operator escaped.
  bool Run() {
    const std::string key = movement_ + fit(unit_, 7);
    if (!visit_key(kConsolidatedByMovement, key, [&](IndexScope& s) { return Consolidated(s); }))
      return true;
    if (!visit_key(kIndividualByUnit, fit(unit_, 7), [&](IndexScope& s) { return Individual(s); }))
      return true;
    if (!seen_) {
      Page();
      report().say(report().line() + 2, 1,
                   "*** NENHUM BOLETIM DE PRODUCAO PARA A UNIDADE " + unit_ + "***");
    }
    if (started_) report().control(IMPGER(DESCOMPRIMIR));
    // Esc is looked for after each printed line; a unit with none still
    // gives the operator the chance.
    return !printed_ && FTECLA_ESC();
  }

 private:
  // A BPA-C line of the movement (APAC and individual lines gathered by
  // the valuation are not).
  bool Consolidated(IndexScope& s) {
    if (!is_blank(s.field("PRD_APANUM"))) return true;
    const std::string instrument = trim(s.field("PRD_INSRG"));
    if (!instrument.empty() && instrument != "BPC") return true;
    const std::string caption = "COMPETENCIA : " + FM3A4(s.field("PRD_CMP")) +
                                "   FOLHA : " + std::string(s.field("PRD_FLH"));
    return Line(s, "PRD", kConsolidated, caption,
                {std::string(s.field("PRD_SEQ")),
                 procedure_text(s.field("PRD_PA")),
                 std::string(s.field("PRD_CBO")),
                 number_text(s.field("PRD_IDADE"), 3, '0'),
                 "",
                 number_text(s.field("PRD_QT_P"), 6, ' '),
                 {}});
  }

  // A BPA-I line of the unit, when it is of the movement.
  bool Individual(IndexScope& s) {
    if (s.field("BPI_MVM") != movement_) return true;
    const std::string caption = "CNS. MED : " + std::string(s.field("BPI_CNSMED")) +
                                "   COMPETENCIA : " + FM3A4(s.field("BPI_CMP")) +
                                "   FOLHA : " + std::string(s.field("BPI_FLH"));
    return Line(s, "BPI", kIndividual, caption,
                {std::string(s.field("BPI_SEQ")),
                 procedure_text(s.field("BPI_PA")),
                 std::string(s.field("BPI_CBO")),
                 "",
                 std::string(s.field("BPI_SRV")) + "/" + std::string(s.field("BPI_CSF")),
                 number_text(s.field("BPI_QT_P"), 6, ' '),
                 {}});
  }

  // Prints the current line of `alias` unless the only-errors listing
  // leaves it out; false when the operator escaped.
  bool Line(IndexScope& s, std::string_view alias, const Layout& layout, const std::string& caption,
            PrintedLine line) {
    seen_ = true;
    const LineFlags flags = read_line_flags(*s.table(), alias);
    if (only_errors_ && !listed_as_error(flags)) return true;
    line.situation = situation_texts(flags, open_);
    Print(layout, caption, line);
    printed_ = true;
    return !FTECLA_ESC();
  }

  void Print(const Layout& layout, const std::string& caption, const PrintedLine& line) {
    ReportWriter& r = report();
    const int lines = int(line.situation.size());
    if (!started_) Page();
    if (caption != caption_ || &layout != layout_) {
      caption_ = caption;
      layout_ = &layout;
      // The caption and heading go with at least the first line.
      if (Fits(3 + lines)) Group();
      else Page();
    } else if (!Fits(lines)) {
      Page();
    }
    const int at = r.line() + 1;
    // Fields as the files brought them: a control character prints blank.
    r.say(at, layout.seq, printable(line.seq));
    r.say(at, layout.procedure, printable(line.procedure));
    r.say(at, layout.cbo, printable(line.cbo));
    if (layout.age > 0) r.say(at, layout.age, printable(line.age));
    if (layout.service > 0) r.say(at, layout.service, printable(line.service));
    r.say(at, layout.quantity_end + 1 - int(line.quantity.size()), line.quantity);
    r.say(at, layout.situation, line.situation.front());
    for (size_t i = 1; i < line.situation.size(); ++i)
      r.say_next(layout.situation, line.situation[i]);
  }

  bool Fits(int lines) const { return report().fits(lines, shell().MAXLINPAG); }

  // A page: the header, the establishment, and the group being printed
  // when it goes on from the page before.
  void Page() {
    if (!started_) report().control(IMPGER(COMPRIMIR));
    started_ = true;
    CABEC_R(kCode, title_);
    if (!name_) name_ = establishment_name(unit_);
    report().say_next(1, "UNIDADE  : " + printable(unit_) + " " + printable(*name_));
    if (layout_ != nullptr) Group();
  }

  void Group() {
    ReportWriter& r = report();
    r.say(r.line() + 2, 1, printable(caption_));
    r.say_next(1, layout_->heading);
  }

  const bool only_errors_;
  const std::string unit_;
  const std::string title_;
  const std::string movement_;
  const bool open_;
  std::optional<std::string> name_;  // of UPS, once a page needs it
  std::string caption_;
  const Layout* layout_ = nullptr;
  bool seen_ = false;     // a line of the movement met
  bool printed_ = false;  // a line written
  bool started_ = false;  // a page written
};

}  // namespace

bool S05070A(bool only_errors, std::string_view unit, const std::string& title) {
  return UnitSituation(only_errors, unit, title).Run();
}

}  // namespace kav
