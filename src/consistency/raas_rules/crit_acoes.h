// The rules of one procedure row of a RAAS: the date it was performed, and
// by program the professional, the CID and the team of home care, or the
// place of the exam and the authorization of psychosocial care.
#pragma once

#include <string_view>

namespace kav {

// A procedure row (RAPA) and what it needs of its RAAS (RAS).
struct RaasAction {
  std::string_view competence = {};        // RAPA_CMP
  std::string_view program = {};           // RA_INSRG: "AD" or "PSI"
  std::string_view team = {};              // RAPA_EQUIP
  std::string_view cid = {};               // RAPA_CID
  std::string_view sex = {};               // RA_SEXPCN
  std::string_view professional_cns = {};  // RAPA_CNSEX
  std::string_view date = {};              // RAPA_DTREA, YYYYMMDD
  std::string_view procedure = {};         // RAPA_PA
  std::string_view establishment = {};     // RAPA_UID
  std::string_view cbo = {};               // RAPA_CBO
  std::string_view exam_place = {};        // RAPA_LREX
  std::string_view authorization = {};     // RA_NAUTO
  std::string_view ine = {};               // RAPA_INE
  // Another row of the RAAS has the same procedure, date, team,
  // professional and INE.
  bool repeated = false;
};

// "0" accepted; "J" a date performed that is not a real day of the row's
// competence. Home care ("AD"), the first finding of: the professional
// (CRIT_CNS_PRF), the CID as a secondary ("AD" context), the team
// (CRIT_EQESF, "2"), a repeated row ("9"). Psychosocial care ("PSI"): a
// place of exam other than "C" or "T" ("U"), the authorization
// (V_NUM_AUTO_PSI, "V"), the professional without team.
std::string_view CRIT_ACOES(const RaasAction& row);

}  // namespace kav
