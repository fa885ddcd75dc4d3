#include "consistency/raas_rules/crit_eqesf.h"

#include <initializer_list>
#include <string>

#include "base/trim.h"
#include "consistency/bpa_rules/period.h"
#include "intake/validators/text_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kTeamOfEstablishment("EQUIPE", "EQP_CMP+EQP_CNES+EQP_SEQ+EQP_AREA");
const ReferenceIndex kTeamOfMunicipality("EQUIPE", "EQP_CMP+EQP_MUN+EQP_SEQ+EQP_AREA");
const ReferenceIndex kTeamByIne("EQUIPE", "EQP_CMP+EQP_INE+EQP_DTINI+EQP_DTFIM");
const ReferenceIndex kEstablishments("UPS", "UPS_ID");

bool home_care_type(std::string_view type) {
  for (std::string_view t : {"22", "23", "46", "47"})
    if (type == t) return true;
  return false;
}

// A code that names a team: digits only, not all zeros.
bool names_a_team(std::string_view code) {
  const std::string c = rtrim(code);
  return EH_NUMERICO(c) && !is_blank_or_zero(c);
}

bool holds(const IndexScope& team, std::string_view date) {
  return in_period(date, team.field("EQP_DTINI"), team.field("EQP_DTFIM"));
}

std::string municipality_of(std::string_view establishment) {
  IndexScope ups(kEstablishments);
  return ups.seek_exact(establishment) ? std::string(ups.field("UPS_MN")) : std::string();
}

bool by_team_code(std::string_view competence, std::string_view team,
                  std::string_view establishment, std::string_view date) {
  {
    SearchKey key;
    key.add(competence, 6).add(establishment, 7).add(team, 12);
    IndexScope teams(kTeamOfEstablishment);
    for (teams.seek(key.view()); teams.at_key(key.view()); teams.skip())
      if (home_care_type(teams.field("EQP_TP"))) return holds(teams, date);
  }
  const std::string municipality = municipality_of(establishment);
  if (is_blank(municipality)) return false;
  SearchKey key;
  key.add(competence, 6).add(municipality, 6).add(team, 12);
  IndexScope teams(kTeamOfMunicipality);
  for (teams.seek(key.view()); teams.at_key(key.view()); teams.skip())
    if (teams.field("EQP_TP") == "23" && holds(teams, date)) return true;
  return false;
}

bool by_ine(std::string_view competence, std::string_view establishment, std::string_view date,
            std::string_view ine) {
  SearchKey key;
  key.add(competence, 6).add(ine, 10);
  IndexScope teams(kTeamByIne);
  for (teams.seek(key.view()); teams.at_key(key.view()); teams.skip()) {
    const std::string_view type = teams.field("EQP_TP");
    const bool own = rtrim(teams.field("EQP_CNES")) == rtrim(establishment);
    if ((own ? home_care_type(type) : type == "23") && holds(teams, date)) return true;
  }
  return false;
}

}  // namespace

std::string_view CRIT_EQESF(std::string_view competence, std::string_view team,
                            std::string_view establishment, std::string_view date,
                            std::string_view ine) {
  if (competence < "201508")
    return names_a_team(team) && by_team_code(competence, team, establishment, date) ? "0" : "2";
  return names_a_team(ine) && by_ine(competence, establishment, date, ine) ? "0" : "2";
}

}  // namespace kav
