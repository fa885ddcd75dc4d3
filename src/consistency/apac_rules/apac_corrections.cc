#include "consistency/apac_rules/apac_corrections.h"

#include <algorithm>
#include <string>

#include "base/begins_with.h"
#include "base/text_cleaning.h"
#include "consistency/apac_quotas/quota_procedures.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/register/occurrence_groups.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/text_checks.h"
#include "store/fields.h"

namespace kav {

namespace {

constexpr std::string_view kCorrectionGroup = "ACE";

// Competences whose principals are read in the catalogue of 201405.
constexpr std::string_view kKeptCatalogue[] = {"030501002", "030501010", "030501011",
                                               "030501016", "030501018", "030501020",
                                               "030113005", "030113006", "041801003"};

constexpr std::string_view kNames[] = {"APA_NMPCN", "APA_MAEPCN", "APA_LOGPCN", "APA_CPLPCN",
                                       "APA_NMRES", "APA_NMDIR",  "APA_NOMERE"};

// An administrative closing: the APACs of a competence still open after
// its last day, of the principals listed, are closed on that day.
struct Closing {
  std::string_view competence, last_day;
  std::initializer_list<std::string_view> principals;  // empty: the LMC procedures
  std::string_view message, totals_code;
};

const Closing kClosings[] = {
    {"201103",
     "20110331",
     {"030403013", "030403014", "030403015", "030403008", "030403009", "030403010", "030403011",
      "030403012", "030403022"},
     "APAC ENCERRADA ADMINISTRATIVAMENTE, PT/ZAV No.90 15/03/11",
     "PT90"},
    {"201210",
     "20121031",
     {"030108004"},
     "APAC ENCERRADA ADMINISTRATIVAMENTE PT/ZAV 1.221 de 26/10/2012",
     "1221"},
    {"201212",
     "20121231",
     {"030108002", "030108003", "030108005", "030108006", "030108007", "030108008", "030108009",
      "030108010", "030108011", "030108012", "030108013", "030108018"},
     "APAC ENCERRADA ADMINISTRATIVAMENTE PT/ZAV 1.221 de 26/10/2012",
     "1221"},
    {"201502",
     "20150228",
     {"030403008", "030403014", "030403022", "030403023", "030403024", "030406022"},
     "APAC ENCERRADA ADMINISTRATIVAMENTE PT/ZAV 103, DE 30/01/2015",
     "1221"},
};

// The closing by procedure row: competence 200806, rows of movements
// 200807-200809.
const Closing kRowClosing = {"200806",
                             "20080630",
                             {"0304050156", "0304050199", "0304010251", "0304010235", "0304050059",
                              "0304050083", "0304050091", "0304050105", "0304050237", "0304050245",
                              "0304060020", "0304060143"},
                             "APAC ENCERRADA ADMINISTRATIVAMENTE, PT/ZAV 346 23/07/08",
                             "0346"};

bool closes(const Closing& c, std::string_view principal) {
  if (c.principals.size() == 0) return lmc_procedure(principal) != nullptr;
  return std::find(c.principals.begin(), c.principals.end(), principal) != c.principals.end();
}

bool listed(std::initializer_list<std::string_view> codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A code of 9 digits within [first, last].
bool within(std::string_view code, std::string_view first, std::string_view last) {
  return code.size() >= 9 && code.substr(0, 9) >= first && code.substr(0, 9) <= last;
}

// A finding counted under another code than its own.
Status add_correction(OccurrenceRegister* occurrences, Occurrence o, std::string_view code,
                      std::string_view text, std::string_view group, std::string_view totals_code) {
  o.cod_erro = code;
  o.descr_erro = text;
  KAV_RETURN_IF_ERROR(occurrences->Add(o));
  return occurrences->INCLUI_TOTAIS(group, totals_code, text);
}

Status correct_attendance_type(xbase::Table& apa, ApacRecord* a, OccurrenceRegister* occurrences) {
  std::string_view catalogue = a->competence;
  if ((a->competence == "201406" || a->competence == "201407") && a->start_month() < "201406" &&
      std::find(std::begin(kKeptCatalogue), std::end(kKeptCatalogue), a->principal) !=
          std::end(kKeptCatalogue))
    catalogue = "201405";
  const ProcedureFacts& pa = RuleSession::current().procedure(catalogue, a->principal);
  if (!pa.found || pa.report_type == a->attendance) return Status::Ok();
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_TPATEN", pa.report_type));
  a->attendance = pa.report_type;
  return add_correction(occurrences, apac_occurrence(*a), "ACER",
                        "ACERTO DO TIPO DE ATENDIMENTO DESTA APAC (EXECUTE A CONSISTENCIA "
                        "NOVAMENTE)",
                        kCorrectionGroup, "TPAT");
}

Status blank_quotes(xbase::Table& apa) {
  for (std::string_view name : kNames)
    KAV_RETURN_IF_ERROR(put_value(apa, name, TIRA_ACENTOS(field_value(apa, name))));
  return Status::Ok();
}

// Whether the APAC is still open after the closing's last day.
bool open_after(const ApacRecord& a, const Closing& c) {
  return a.end > c.last_day && (a.closing.empty() || a.closing > c.last_day);
}

Status close_apac(xbase::Table& apa, ApacRecord* a, const Closing& c, Occurrence o,
                  OccurrenceRegister* occurrences) {
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_MOTCOB", "51"));
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_DTOBAL", c.last_day));
  a->exit_reason = "51";
  a->closing = std::string(c.last_day);
  return add_correction(occurrences, o, "ENCE", c.message, kCorrectionGroup, c.totals_code);
}

Status close_administratively(xbase::Table& apa, ApacRecord* a, OccurrenceRegister* occurrences) {
  for (const Closing& c : kClosings)
    if (a->competence == c.competence && open_after(*a, c) && closes(c, a->principal))
      return close_apac(apa, a, c, apac_occurrence(*a), occurrences);
  return Status::Ok();
}

Status refuse_start_month(const ApacRecord& a, OccurrenceRegister* occurrences) {
  if (initial_refused(a.start_month(), a.principal))
    return add_correction(occurrences, apac_occurrence(a), "GRV",
                          "PROC. NAO PERMITIDO PARA APAC INICIAL NESSA COMPETENCIA", "ERP", "1221");
  if (continuation_refused(a.start_month(), a.principal))
    return add_correction(occurrences, apac_occurrence(a), "GRV",
                          "PROC. NAO PERMITIDO PARA APAC CONTINUIDADE NESSA COMPETENCIA", "ERP",
                          "1222");
  return Status::Ok();
}

}  // namespace

Occurrence apac_occurrence(const ApacRecord& a) {
  Occurrence o;
  o.uid = a.establishment;
  o.cmp = a.competence;
  o.tipo = "A";
  o.apac = a.number;
  o.seq = "01";
  o.procedim = a.principal;
  o.cnsmed = a.shipment;
  return o;
}

bool initial_refused(std::string_view start_month, std::string_view principal) {
  if (start_month <= "201904") return false;
  return within(principal, "030401001", "030401010") ||
         within(principal, "030401012", "030401016") ||
         within(principal, "030401018", "030401021") ||
         within(principal, "030401028", "030401033") ||
         listed({"030401023", "030401024", "030401026"}, principal.substr(0, 9));
}

bool continuation_refused(std::string_view start_month, std::string_view principal) {
  return start_month < "201905" && within(principal, "030401036", "030401059");
}

Status correct_apac(xbase::Table& apa, ApacRecord* a, OccurrenceRegister* occurrences) {
  if (a->type != "4") KAV_RETURN_IF_ERROR(correct_attendance_type(apa, a, occurrences));
  KAV_RETURN_IF_ERROR(blank_quotes(apa));
  KAV_RETURN_IF_ERROR(close_administratively(apa, a, occurrences));
  return refuse_start_month(*a, occurrences);
}

Status close_by_row(xbase::Table& apa, ApacRecord* a, std::string_view row_movement,
                    std::string_view row_procedure, OccurrenceRegister* occurrences) {
  const Closing& c = kRowClosing;
  if (a->competence != c.competence || row_movement < "200807" || row_movement > "200809" ||
      !open_after(*a, c) || !closes(c, row_procedure))
    return Status::Ok();
  Occurrence o = apac_occurrence(*a);
  o.procedim = row_procedure;
  return close_apac(apa, a, c, o, occurrences);
}

}  // namespace kav
