#include "consistency/register/occurrence_detail_pages.h"

#include <vector>

#include "base/trim.h"
#include "shell/report/report_header.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace kav {

struct OccurrenceDetailPages::Finding {
  std::string uid, cmp, tipo, apac, folha, seq, procedim, cbo, cnsmed, cnspct, dtinic, code, text,
      erro_67;
};

namespace {

using Finding = OccurrenceDetailPages::Finding;

const ReferenceIndex kEstablishments("UPS", "UPS_ID");

// How a kind's line is laid out.
enum class Layout {
  kEstablishment,  // "CNES " + code + text
  kMaintainer,     // maintainer + text
  kApac,           // competence, APAC number, procedure, CBO, shipment
  kSheet,          // competence, sheet/sequence, procedure, CBO, professional
  kStartDate,      // competence, start date, procedure, CBO, patient
  kPlain,          // competence, procedure, CBO, CNSMED
};

struct Kind {
  char tipo;
  const char* label;  // a line's first columns; null: the letter
  Layout layout;
  bool names_unit;      // the page names its establishment
  const char* columns;  // heading of the first detail page of the report
  const char* later_columns;
};

constexpr const char* kApacColumns =
    "TIPO COMPET. APAC           PROCED.    CBO    REMESSA       OCORRENCIA";
constexpr const char* kBpaIColumns =
    "TIPO COMPET. FL/SEQ         PROCED.    CBO    CNS PROFISS.  OCORRENCIA";
constexpr const char* kBpaCFirstColumns =
    "TIPO COMPET. FL/SEQ         PROCED.    CBO    REMESSA       OCORRENCIA";
constexpr const char* kBpaCColumns =
    "TIPO COMPET. FL/SEQ         PROCED.    CBO    RMS           OCORRENCIA";
constexpr const char* kRaasColumns =
    "TIPO COMPET. DATA INICIO    PROCED.    CBO    CNS PACIENT.  OCORRENCIA";
constexpr const char* kPlainColumns =
    "TIPO COMPET.                PROCED.                         OCORRENCIA";

constexpr Kind kKinds[] = {
    {'U', "", Layout::kEstablishment, true, "ESTAB.       OCORRENCIA", "ESTAB.       OCORRENCIA"},
    {'M', "", Layout::kMaintainer, false, "MANTENEDORA. OCORRENCIA", "MANTENEDORA. OCORRENCIA"},
    {'A', "APAC ", Layout::kApac, true, kApacColumns, kApacColumns},
    {'I', "BPAI ", Layout::kSheet, true, kBpaIColumns, kBpaIColumns},
    {'C', "BPAC ", Layout::kSheet, true, kBpaCFirstColumns, kBpaCColumns},
    {'D', "AD   ", Layout::kStartDate, true, kRaasColumns, kRaasColumns},
    {'P', "PSI  ", Layout::kStartDate, true, kRaasColumns, kRaasColumns},
    {'F', "FPO  ", Layout::kPlain, true, kPlainColumns, kPlainColumns},
    {'V', "VPA  ", Layout::kPlain, false, kPlainColumns, kPlainColumns},
};

// A kind the table does not know (a register left by other means) is
// listed as a budget finding under its own letter.
Kind kind_of(char tipo) {
  for (const Kind& k : kKinds)
    if (k.tipo == tipo) return k;
  return {tipo, nullptr, Layout::kPlain, true, kPlainColumns, kPlainColumns};
}

// A duplicate pair: the finding that heads it and the rows of its two
// records, listed under it with their heading.
struct Pair {
  const char* finding;
  const char* first;
  const char* second;
  int room;  // lines the finding keeps free at the page's end for its block
  const char* heading;
};

constexpr Pair kPairs[] = {
    {"67", "67AA", "67BB", 5,
     "CNS/CPF         NUM_APAC       PROCED.   INIC     FIM      OCOR     MOT  UPS      CMP    "
     "MVM"},
    {"LL", "LLAA", "LLBB", 6,
     "CNS PACIENTE    ESTAB.  PROCED.   CBO    CNS PROFISS.    FLH SEQ CMPT.  MVTO."},
};

constexpr const char* kIndent = "   ";

const Pair* pair_headed_by(const std::string& code) {
  for (const Pair& p : kPairs)
    if (code == p.finding) return &p;
  return nullptr;
}

const Pair* pair_of_row(const std::string& code) {
  for (const Pair& p : kPairs)
    if (code == p.first || code == p.second) return &p;
  return nullptr;
}

Finding read_finding(const xbase::Table& t) {
  const auto f = [&](std::string_view name) { return field_value(t, name); };
  return {f("UID"),        f("CMP"),    f("TIPO"),   f("APAC"),   f("FOLHA"),  f("SEQ"),
          f("PROCEDIM"),   f("CBO"),    f("CNSMED"), f("CNSPCT"), f("DTINIC"), rtrim(f("COD_ERRO")),
          f("DESCR_ERRO"), f("ERRO_67")};
}

// "MM/YYYY" of a competence as stored.
std::string month_year(std::string_view yyyymm) {
  const std::string c = pad_right(yyyymm, 6);
  return c.substr(4, 2) + "/" + c.substr(0, 4);
}

// "DD/MM/YYYY" of a date stored as YYYYMMDD.
std::string day_month_year(std::string_view yyyymmdd) {
  const std::string d = pad_right(yyyymmdd, 8);
  return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4);
}

// The 16 positions between the competence and the procedure.
std::string reference(Layout layout, const Finding& f) {
  switch (layout) {
    case Layout::kApac:
      return " " + f.apac + "  ";
    case Layout::kSheet:
      return " " + pad_left(trim(f.folha) + "/" + trim(f.seq), 14) + " ";
    case Layout::kStartDate:
      return " " + pad_left(day_month_year(f.dtinic), 14) + " ";
    default:
      return std::string(16, ' ');
  }
}

std::string line_of(const Kind& k, const Finding& f) {
  if (k.layout == Layout::kEstablishment) return "CNES " + f.uid + " " + f.text;
  if (k.layout == Layout::kMaintainer) return f.apac + " " + f.text;
  const std::string& party = k.layout == Layout::kStartDate ? f.cnspct : f.cnsmed;
  const std::string label = k.label ? k.label : pad_right(std::string(1, k.tipo), 5);
  return label + month_year(f.cmp) + reference(k.layout, f) + f.procedim + " " + f.cbo + " " +
         party + " " + f.text;
}

std::string establishment_name(const std::string& uid) {
  IndexScope ups(kEstablishments);
  return ups.seek_exact(trim(uid)) ? trim(ups.field("UPS_NMFN")) : "";
}

// The banner of a run of one instrument alone; empty for a run of all.
std::vector<std::string> banner(const OccurrenceReportScope& scope) {
  switch (scope.choice) {
    case 'A': {
      std::vector<std::string> lines = {" *** Apenas APACs *** "};
      if (scope.only_unchecked) lines.push_back("  - consistir apenas os ainda nao consistidos - ");
      if (!is_blank(scope.shipment)) lines.push_back("  - Apenas a remessa : " + scope.shipment);
      return lines;
    }
    case 'C':
      return {" ************** Apenas BPA-C *************** "};
    case 'I':
      return {" ************** Apenas BPA-I *************** "};
    case 'R':
      return {" ************** Apenas RAAS *************** "};
    default:
      return {};
  }
}

void say(const std::string& line) { report().say_next(1, rtrim(line)); }

}  // namespace

void start_occurrence_page() {
  ReportWriter& r = report();
  const int last = shell().MAXLINPAG;
  if (r.pages() > 0 && r.line() < last) r.say(last, 0, "");
  CABEC_R("0350", "RELATORIO DE OCORRENCIAS NA CONSISTENCIA");
}

void OccurrenceDetailPages::finding(const xbase::Table& consiste) {
  const Finding f = read_finding(consiste);
  if (pair_of_row(f.code) != nullptr) return pair_line(f);
  pair_next_.clear();
  const Pair* pair = pair_headed_by(f.code);
  const char tipo = f.tipo.empty() ? ' ' : f.tipo[0];
  if (f.uid != uid_ || tipo != tipo_) {
    if (f.uid != uid_) name_ = establishment_name(f.uid);
    uid_ = f.uid;
    tipo_ = tipo;
    page(f);
  } else if (report_page_full(pair != nullptr ? -pair->room : 0)) {
    page(f);
  }
  say(line_of(kind_of(tipo_), f));
  if (pair != nullptr) pair_next_ = pair->first;
}

// A row of a duplicate pair is listed only right under its finding.
void OccurrenceDetailPages::pair_line(const Finding& f) {
  if (f.code != pair_next_) {
    pair_next_.clear();
    return;
  }
  const Pair& p = *pair_of_row(f.code);
  if (f.code == p.first) {
    say(kIndent + std::string(p.heading));
    say(kIndent + f.erro_67);
    pair_next_ = p.second;
    return;
  }
  say(kIndent + f.erro_67);
  say("");
  pair_next_.clear();
}

void OccurrenceDetailPages::page(const Finding& f) {
  const Kind k = kind_of(tipo_);
  start_occurrence_page();
  if (first_page_)
    for (const std::string& l : banner(scope_)) say(l);
  if (k.names_unit) say("CNES : " + trim(f.uid) + " " + name_);
  say(first_page_ ? k.columns : k.later_columns);
  say("");
  first_page_ = false;
}

}  // namespace kav
