#include "intake/situation/s05700b_apac_print.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/trim.h"
#include "base/val.h"
#include "intake/occurrences/occurrence_messages.h"
#include "intake/situation/apac_care_fields.h"
#include "intake/situation/line_situation.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

constexpr const char* kCode = "0570";
constexpr int kWidth = 78;  // of the block's lines and rules
constexpr ReferenceIndex kLinesOfApac{"PAP", "PAP_NUM + PAP_CMP + PAP_SEQ"};
constexpr ReferenceIndex kEstablishments{"UPS", "UPS_ID"};
constexpr ReferenceIndex kProcedures{"PA", "PA_CMP + PA_ID"};
constexpr ReferenceIndex kCodes{"CDN", "CDN_TB + CDN_IT"};
constexpr std::string_view kNotConsistent = "WW";

// The columns of the lines: care types "01" and "06" show the CIDs, the
// others the team and the outsourced establishment. The valued columns of
// a valued movement go between the quantity and the situation.
struct Layout {
  std::string_view heading;
  int quantity_end;
  int situation;
  bool cids;
};

constexpr Layout kWithCids{"SQ PROC.       CBO   CIDP CIDS Qt.Prz.  SITUACAO", 38, 41, true};
constexpr Layout kWithTeam{"SQ PROC.       CBO   Qt.Prz. Equipe       Cnes Terc.  SITUACAO", 28,
                           55, false};

// One procedure line as printed.
struct ApacLine {
  std::string seq, procedure, cbo, cid_main, cid_secondary, team, outsourced, supplier;
  int64_t quantity;
  LineFlags flags;
};

// A field of the current APAC ("" when APA cannot be opened).
std::string apa(std::string_view name) {
  const xbase::Table* t = open_reference("APA");
  return t == nullptr ? "" : field_value(*t, name);
}

// `text` centred in `width` columns.
std::string centred(std::string_view text, size_t width) {
  const size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
  return pad_right(std::string(left, ' ') + std::string(text), width);
}

// The description of `item` in group `group` of CDN ("" when absent).
std::string code_text(std::string_view group, std::string_view item) {
  SearchKey key;
  key.add(group, 2).add(trim(item));
  IndexScope cdn(kCodes);
  return cdn.seek_exact(key.view()) ? trim(cdn.field("CDN_DSCR")) : "";
}

// The code followed by its description, when it has one.
std::string described(std::string_view code, const std::string& description) {
  const std::string c = trim(code);
  return description.empty() ? c : c + " " + description;
}

// dd/mm/yyyy of a stored date; other contents as they are.
std::string date_text(std::string_view yyyymmdd) {
  if (const auto d = Date::parse(yyyymmdd)) return d->display();
  return trim(yyyymmdd);
}

// mm/yyyy of a competence.
std::string month_text(std::string_view yyyymm) {
  if (yyyymm.size() < 6) return trim(yyyymm);
  return std::string(yyyymm.substr(4, 2)) + "/" + std::string(yyyymm.substr(0, 4));
}

// "999999999-9": the procedure with its check digit apart.
std::string procedure_text(std::string_view code) {
  const std::string p = fit(code, 10);
  return p.substr(0, 9) + "-" + p.substr(9);
}

std::string apac_number_text(std::string_view number) {
  const std::string n = fit(number, 13);
  return n.substr(0, 12) + "-" + n.substr(12);
}

std::string apac_type_text(std::string_view type) {
  static constexpr std::string_view kTypes[] = {"INICIAL", "CONTINUIDADE", "UNICA",
                                                "ENCERRAMENTO"};
  if (type.size() == 1 && type[0] >= '1' && type[0] <= '4') return std::string(kTypes[type[0] - '1']);
  return std::string(type) + " ?";
}

// The two-character header codes of APA_FLER, blanks left out.
std::vector<std::string> header_codes() {
  const std::string codes = apa("APA_FLER");
  std::vector<std::string> out;
  for (size_t i = 0; i + 2 <= codes.size() && out.size() < 5; i += 2)
    if (!is_blank(codes.substr(i, 2))) out.push_back(codes.substr(i, 2));
  return out;
}

// The procedure lines of the current APAC, in sequence order; PAP keeps
// its order and record.
std::vector<ApacLine> apac_lines() {
  std::vector<ApacLine> lines;
  xbase::Table* pap = kLinesOfApac.table();
  if (pap == nullptr) return lines;
  TablePosition keep(*pap);
  SearchKey key;
  key.add(apa("APA_NUM"), 13).add(apa("APA_CMP"), 6);
  IndexScope scope(kLinesOfApac);
  if (!scope.seek(key.view())) return lines;
  for (; scope.at_key(key.view()); scope.skip()) {
    const auto f = [&](std::string_view name) { return std::string(scope.field(name)); };
    lines.push_back({f("PAP_SEQ"), procedure_text(f("PAP_PA")), f("PAP_CBO"),
                     f("PAP_CIDPRI").substr(0, 5), f("PAP_CIDSEC").substr(0, 5), f("PAP_EQUIPE"),
                     f("PAP_UNTERC"), is_blank_or_zero(f("PAP_CNPJ")) ? "" : trim(f("PAP_CNPJ")),
                     val_int(f("PAP_QT_P")), read_line_flags(*scope.table(), "PAP")});
  }
  return lines;
}

bool any_line_error(const std::vector<ApacLine>& lines) {
  for (const ApacLine& l : lines)
    if (listed_as_error(l.flags)) return true;
  return false;
}

class ApacPrint {
 public:
  explicit ApacPrint(ApacPrintRun& run)
      : run_(run),
        unit_(trim(apa("APA_UID"))),
        number_(apa("APA_NUM")),
        competence_(apa("APA_CMP")),
        layout_(apa("APA_TPATEN") == "01" || apa("APA_TPATEN") == "06" ? kWithCids : kWithTeam),
        open_(competence_open(trim(current_field("CTR", "CTR_CRD")))),
        lines_(apac_lines()) {}

  ApacPrintEnd Run() {
    report().control(IMPGER(COMPRIMIR));
    Page();
    Block();
    ApacPrintEnd end = ApacPrintEnd::kFinished;
    if (lines_.empty()) {
      say(1, centred("APAC SEM PROCEDIMENTOS DE COBRANCA", 70), 2);
      end = ApacPrintEnd::kNoCharges;
    } else if (!Lines()) {
      return ApacPrintEnd::kEscaped;
    }
    report().control(IMPGER(DESCOMPRIMIR));
    // Esc is looked for after each printed line; an APAC without one still
    // gives the operator the chance.
    if (!printed_line_ && FTECLA_ESC()) return ApacPrintEnd::kEscaped;
    return end;
  }

 private:
  // Writes `text` at `col`, `down` lines below the current one (trailing
  // blanks left out).
  void say(int col, const std::string& text, int down = 1) {
    report().say(report().line() + down, col, rtrim(text));
  }
  void rule() { say(1, std::string(kWidth, '-')); }
  bool fits(int lines) const { return report().fits(lines, shell().MAXLINPAG); }

  // A page: the header, the health region when the unit changes, and on a
  // continuation the APAC's number and the column heading.
  void Page(bool continuation = false) {
    CABEC_R(kCode, run_.title);
    if (unit_ != run_.unit) {
      run_.unit = unit_;
      IndexScope ups(kEstablishments);
      const std::string region = ups.seek_exact(unit_) ? trim(ups.field("UPS_RS")) : "";
      say(1, "REGIONAL : " + described(region, region.empty() ? "" : code_text("11", region)));
    }
    if (!continuation) return;
    say(1, "APAC: " + apac_number_text(number_) + "  ANO MES: " + competence_ + " - CONTINUACAO");
    say(1, std::string(layout_.heading));
  }

  void Block() {
    Authorisation();
    rule();
    Patient();
    rule();
    for (const std::string& line : packed(care_field_texts(apa("APA_TPATEN"), competence_,
                                                           apa("APA_VARIA"))))
      say(1, line);
    rule();
    Professionals();
    Findings();
  }

  void Authorisation() {
    IndexScope ups(kEstablishments);
    const std::string name = ups.seek_exact(unit_) ? trim(ups.field("UPS_NMFN")) : "CNES NAO CADASTRADO";
    say(1, "Estab.Exec. : " + unit_ + " - " + name);
    say(1, "Estab.Solic.: " + trim(apa("APA_CODSOL")) + "  Numero da APAC Anterior : " +
               trim(apa("APA_APACAN")) + "  C.Atend.:" +
               described(apa("APA_CATEND"), code_text("53", apa("APA_CATEND"))));
    say(1, "APAC: " + apac_number_text(number_) + "  Validade: " + date_text(apa("APA_DTINIC")) +
               " - " + date_text(apa("APA_DTFIM")) + "  Tipo:" + apac_type_text(apa("APA_TPAPAC")));
    say(1, "Proced.Princ:" + described(apa("APA_PRIPAL"), PrincipalName()));
    const std::string service = trim(apa("APA_SRV")) + "/" + trim(apa("APA_CSF"));
    say(1, "Processamento:" + month_text(apa("APA_MVM")) + "  Producao:" + month_text(competence_) +
               "  Serv/Class:" +
               described(service, code_text("06", apa("APA_SRV") + apa("APA_CSF"))));
    const std::string reason = apa("APA_MOTCOB");
    std::string exit = "Mot.Saida/Perm.: " + described(reason, code_text("30", reason));
    if (!reason.empty() && (reason[0] == '1' || reason[0] == '4'))
      exit += "  Data: " + date_text(apa("APA_DTOBAL"));
    say(1, exit);
  }

  std::string PrincipalName() {
    SearchKey key;
    key.add(competence_, 6).add(apa("APA_PRIPAL"), 9);
    IndexScope pa(kProcedures);
    return pa.seek_exact(key.view()) ? trim(pa.field("PA_DC")) : "";
  }

  void Patient() {
    say(1, "CPF: " + trim(apa("APA_CPFPCT")) + "  CNS: " + trim(apa("APA_CNSPCT")) +
               "  Nome: " + trim(apa("APA_NMPCN")));
    say(1, "Mae: " + trim(apa("APA_MAEPCN")) + "  Nacionalidade: " +
               described(apa("APA_UFPCN"), code_text("31", apa("APA_UFPCN"))));
    say(1, "Responsavel: " + trim(apa("APA_NOMERE")) + "  Sexo: " + trim(apa("APA_SEXPCN")) +
               "  Nascimento: " + date_text(apa("APA_DTNASC")));
    say(1, "Municipio: " + trim(apa("APA_MUNPCN")) + "  CEP: " + trim(apa("APA_CEPPCN")) +
               "  Tipo Logr.: " + described(apa("APA_CDLOGR"), code_text("61", apa("APA_CDLOGR"))));
    say(1, "Endereco: " + trim(apa("APA_LOGPCN")) + ", " + trim(apa("APA_NUMPCN")) + " " +
               trim(apa("APA_CPLPCN")));
    say(1, "Bairro: " + trim(apa("APA_BAIRRO")) + "  Telefone: (" + trim(apa("APA_DDD")) + ") " +
               trim(apa("APA_TEL")));
    say(1, "E-mail: " + trim(apa("APA_EMAIL")));
    say(1, "Raca/Cor: " + described(apa("APA_RACA"), code_text("54", apa("APA_RACA"))) +
               "  Etnia: " + described(apa("APA_ETNIA"), code_text("58", apa("APA_ETNIA"))));
    std::string budget = "Fonte Orçamentaria: " + trim(apa("APA_FNTORC"));
    const std::string start = apa("APA_DTINIC").substr(0, 6);
    if (number_.size() > 4 && number_[4] == '9' && start >= "202510" && start <= "202511")
      budget += "  Emendas Parlamentar: " + trim(apa("APA_EMEPAR"));
    say(1, budget);
  }

  void Professionals() {
    say(1, "MEDICO SOLICITANTE: " + trim(apa("APA_NMRES")) + "  CNS: " + trim(apa("APA_CNSRES")));
    say(1, "AUTORIZADOR: " + trim(apa("APA_NMDIR")) + "  CNS: " + trim(apa("APA_CNSDIR")) +
               "  COD.ORG.EMISSOR : " + trim(apa("APA_CODEMI")));
    say(1, "CNS Profiss.Executante:" + trim(apa("APA_CNSEXE")) + " INE:" + trim(apa("APA_INE")) +
               " Rms:" + trim(apa("APA_RMS")) + " " + date_text(apa("APA_DTGER")));
  }

  void Findings() {
    const std::vector<std::string> codes = header_codes();
    if (!codes.empty()) {
      say(1, codes.size() == 1 ? "*** INCONSISTENCIA ENCONTRADA ***"
                               : "*** INCONSISTENCIAS ENCONTRADAS ***");
      for (const std::string& code : codes) say(1, code + " - " + rtrim(FMSGAPA(code)));
    }
    if (any_line_error(lines_)) say(1, "*** INCONSISTENCIA(S) ENCONTRADA(S) EM PROCEDIMENTO(S) ***");
  }

  // The lines and their sub-totals; false when the operator escaped.
  bool Lines() {
    if (fits(3)) say(1, std::string(layout_.heading), 2);
    else Page(true);
    int64_t own = 0, assigned = 0;
    for (const ApacLine& line : lines_) {
      (line.supplier.empty() ? own : assigned) += line.quantity;
      if (run_.only_errors && !listed_as_error(line.flags)) continue;
      Print(line);
      printed_line_ = true;
      if (FTECLA_ESC()) return false;
    }
    Totals(own, assigned);
    return true;
  }

  void Print(const ApacLine& line) {
    std::vector<std::string> texts = situation_texts(line.flags, open_);
    if (!line.supplier.empty()) texts.push_back("CESSAO P/" + line.supplier);
    if (!fits(int(texts.size()))) Page(true);
    ReportWriter& r = report();
    const int at = r.line() + 1;
    r.say(at, 1, line.seq);
    r.say(at, 4, line.procedure);
    r.say(at, 16, line.cbo);
    // Left to right: a column to the left would overstrike the line.
    if (layout_.cids) {
      r.say(at, 23, line.cid_main);
      r.say(at, 28, line.cid_secondary);
      Quantity(at, line.quantity);
    } else {
      Quantity(at, line.quantity);
      r.say(at, 30, line.team);
      r.say(at, 43, line.outsourced);
    }
    r.say(at, layout_.situation, texts.front());
    for (size_t i = 1; i < texts.size(); ++i) r.say_next(layout_.situation, texts[i]);
  }

  void Quantity(int at, int64_t quantity) {
    const std::string q = std::to_string(quantity);
    report().say(at, layout_.quantity_end + 1 - int(q.size()), q);
  }

  // " Sub-Tot.UPS" over the lines not assigned to a supplier; with
  // assigned lines also theirs and the whole.
  void Totals(int64_t own, int64_t assigned) {
    struct Total {
      const char* label;
      int64_t quantity;
    };
    std::vector<Total> totals = {{" Sub-Tot.UPS", own}};
    if (HasAssigned())
      totals.insert(totals.end(), {{" Sub-Tot.Forn.", assigned}, {" Total Geral", own + assigned}});
    if (!fits(int(totals.size()) + 1)) Page(true);
    for (const Total& t : totals) {
      say(1, t.label);
      Quantity(report().line(), t.quantity);
    }
    say(1, std::string(79, '-'));
  }

  bool HasAssigned() const {
    for (const ApacLine& l : lines_)
      if (!l.supplier.empty()) return true;
    return false;
  }

  // Texts placed side by side, two blanks apart, in lines of the block's
  // width.
  static std::vector<std::string> packed(const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    for (const std::string& t : texts) {
      if (!lines.empty() && lines.back().size() + 2 + t.size() <= size_t(kWidth))
        lines.back() += "  " + t;
      else
        lines.push_back(t);
    }
    return lines;
  }

  ApacPrintRun& run_;
  const std::string unit_;
  const std::string number_;
  const std::string competence_;
  const Layout& layout_;
  const bool open_;
  const std::vector<ApacLine> lines_;
  bool printed_line_ = false;
};

}  // namespace

ApacPrintEnd S05700B(ApacPrintRun& run) { return ApacPrint(run).Run(); }

bool apac_has_errors() {
  for (const std::string& code : header_codes())
    if (code != kNotConsistent) return true;
  return any_line_error(apac_lines());
}

}  // namespace kav
