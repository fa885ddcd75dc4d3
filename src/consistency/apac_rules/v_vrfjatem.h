// V_VRFJATEM: two APACs of one patient and one attendance type whose
// periods overlap ("67"), unless the pair of principals may run together.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// "67" when another APAC of the patient (found by CNS or, from competence
// 202404 without one, by CPF) of the same attendance type overlaps the one
// in hand, with NERRO_67 set to that APAC's APA record; "" otherwise, with
// NERRO_67 left alone. `cid` is not read. APA and PAP keep their order and
// record.
std::string V_VRFJATEM(std::string_view cns, std::string_view number,
                       std::string_view attendance_type, std::string_view principal,
                       std::string_view start, std::string_view end, std::string_view closing_date,
                       std::string_view competence, std::string_view cid, std::string_view cpf);

// Whether two principals may have simultaneous APACs: a principal of group
// "06" beside another of a different 6-digit sub-group, or a PAPA pairing of
// treatment "99" (either way round) in the competence or the start month.
bool PAPA_DEIXA(std::string_view principal, std::string_view other_principal,
                std::string_view competence, std::string_view start_month);

}  // namespace kav
