#include "consistency/bpa_rules/crit_cns_prf.h"

#include <algorithm>

#include "base/begins_with.h"
#include "base/competence.h"
#include "base/trim.h"
#include "consistency/bpa_rules/irregular_professional.h"
#include "consistency/bpa_rules/professional_search.h"
#include "intake/validators/patient_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

// A date whose month is not the competence searched is looked up again in
// its own month; a chain of such retries stops after this many.
constexpr int kMonthRetries = 3;

// The answer of each finding, on a BPA or RAAS line and on an APAC.
struct Answer {
  char code;
  std::string_view line;
  std::string_view apac;
};
constexpr Answer kAnswers[] = {
    {'0', "0", ""}, {'T', "T", "AQ"}, {'C', "C", "AP"}, {'Y', "Y", "AP"}, {'L', "L", "AR"},
};

std::string_view answer(char code, bool apac) {
  const Answer* a = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                 [&](const Answer& x) { return x.code == code; });
  return apac ? a->apac : a->line;
}

bool unsearched_program(std::string_view program) {
  return begins_with(program, "TULVENA") || begins_with(program, "BROSSEL") ||
         begins_with(program, "KETHRA");
}

bool report_06_exempt(std::string_view competence, std::string_view report_type) {
  return (begins_with(competence, "201306") || begins_with(competence, "201307")) &&
         begins_with(report_type, "06");
}

// Which search the line takes, and the team part of its key.
ProfessionalSearch search_of(std::string_view competence, std::string_view kind,
                             std::string_view team, std::string_view ine, std::string_view* group) {
  const bool before_ine = competence < "201508";
  *group = before_ine ? team : ine;
  if (is_blank(*group) && !begins_with(kind, "AD")) return ProfessionalSearch::kByEstablishment;
  return before_ine ? ProfessionalSearch::kByTeam : ProfessionalSearch::kByIne;
}

// The search, tried again in the month of the date while it finds the date
// outside the bonds of another month.
char searched(ProfessionalSearch how, ProfessionalProbe probe) {
  const std::string_view date_month = month_of(probe.date);
  const bool month_known = Competence::parse(date_month).has_value();
  for (int retry = 0;; ++retry) {
    const ProfessionalFinding f = search_professional(how, probe);
    if (f.code != 'Y' || !month_known || f.competence == date_month || retry == kMonthRetries)
      return f.code;
    probe.competence = date_month;
  }
}

}  // namespace

std::string_view CRIT_CNS_PRF(std::string_view competence, std::string_view kind,
                              std::string_view professional_cns, std::string_view team,
                              std::string_view cbo, std::string_view establishment,
                              std::string_view date, std::string_view instrument,
                              std::string_view report_type, std::string_view ine,
                              std::string_view program) {
  const bool apac = begins_with(instrument, "APAC");
  if (apac && is_blank(professional_cns) && competence < "201306") return "";
  if (V_CNS(professional_cns, "MEDICO RESPONSAVEL", competence, "", "", "", "", "", "", kind, "") ==
      "C2")
    return answer('L', apac);
  if (unsearched_program(program)) return answer('0', apac);
  if (report_06_exempt(competence, report_type))
    return answer(irregular_professional(establishment, professional_cns) ? 'T' : '0', apac);
  ProfessionalProbe probe{competence, establishment, professional_cns, cbo, {}, date};
  const ProfessionalSearch how = search_of(competence, kind, team, ine, &probe.group);
  return answer(searched(how, probe), apac);
}

}  // namespace kav
