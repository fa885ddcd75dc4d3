// The disease code (CID) of a production line: that it exists in the
// competence, fits the patient's sex and is allowed for the procedure.
#pragma once

#include <string_view>

namespace kav {

// The verdict for the context: "CORPO" answers the two-character codes of
// the APAC body ("" accepted); "MEDIC", "AD", "BPI" and any other answer one
// character ("0" accepted). `role` is "PRINC", "SECUN" or "ASSOC".
std::string_view CRIT_CID(std::string_view cid, std::string_view competence,
                          std::string_view procedure, std::string_view sex, std::string_view role,
                          std::string_view context, bool force = false);

// The topography CID of an APAC area: CRIT_CID as a secondary of the body,
// then "89" (not a neoplasm, start dates 200807-201007) and "92" (no
// radiation fields, radiotherapy started 200807-201104); "" accepted.
std::string_view VRF_CIDTOP(std::string_view cid, std::string_view competence,
                            std::string_view procedure, std::string_view sex,
                            std::string_view start_date, std::string_view attendance_type);

}  // namespace kav
