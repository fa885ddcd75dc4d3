// V_TPAPAC: whether the type an APAC declares (initial, continuation,
// single, other) agrees with its number's history, its principal and its
// patient.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The header codes of the type rules for the APAC in hand (the current APA
// record; its fields are given): two characters each, concatenated, "" when
// none. The number's other records are found on APA_NUM + APA_CMP, the
// patient's on the CNS (or, without one, the CPF); APA and PAP keep their
// order and record.
std::string V_TPAPAC(std::string_view apac_type, std::string_view start_date,
                     std::string_view competence, std::string_view number,
                     std::string_view principal, std::string_view end_date,
                     std::string_view establishment, std::string_view first_row_cid,
                     std::string_view cns, std::string_view sex, std::string_view birth_date,
                     std::string_view cpf);

}  // namespace kav
