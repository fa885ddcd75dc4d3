#include "consistency/bpa_rules/crit_equipe.h"

#include "base/trim.h"
#include "consistency/bpa_rules/period.h"
#include "intake/validators/text_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kTeamOfEstablishment("EQUIPE", "EQP_CMP+EQP_CNES+EQP_SEQ+EQP_AREA");
const ReferenceIndex kTeamByIne("EQUIPE", "EQP_CMP+EQP_INE+EQP_DTINI+EQP_DTFIM");

bool numeric(std::string_view code) { return EH_NUMERICO(rtrim(code)); }

// The first team row under `key`, and the date (when given) in its period.
bool team_holds(const ReferenceIndex& index, std::string_view key, std::string_view date) {
  IndexScope teams(index);
  if (!teams.seek(key)) return false;
  return is_blank(date) || in_period(date, teams.field("EQP_DTINI"), teams.field("EQP_DTFIM"));
}

}  // namespace

std::string_view CRIT_EQUIPE(std::string_view competence, std::string_view team,
                             std::string_view establishment, std::string_view /*professional_cns*/,
                             std::string_view date, std::string_view ine) {
  SearchKey key;
  if (competence < "201508" && !is_blank(team)) {
    if (!numeric(team) || competence < "201208") return "2";
    key.add(competence, 6).add(establishment, 7).add(team, 12);
    return team_holds(kTeamOfEstablishment, key.view(), date) ? "0" : "2";
  }
  if (competence >= "201508" && !is_blank(ine)) {
    if (!numeric(ine)) return "2";
    key.add(competence, 6).add(ine, 10);
    return team_holds(kTeamByIne, key.view(), date) ? "0" : "2";
  }
  return "0";
}

}  // namespace kav
