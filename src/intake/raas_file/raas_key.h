// The key that ties a RAAS record to its procedure lines and tells records
// apart: competence, CNES, patient CNS, start date and, for a patient
// without a CNS (blank or zeros), the patient's CPF, so that two patients
// known only by their CPF in one establishment and start date stay apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "intake/raas_file/raas_work_record.h"

namespace kav {

// competence 6 + CNES 7 + CNS 15 + CPF 11 (blank when the CNS is given) +
// start 8.
inline constexpr size_t kRaasKeyWidth = 47;

struct RaasKeyParts {
  std::string_view competence, cnes, cns, cpf, start;
};

// Writes the key (kRaasKeyWidth bytes) to `out`.
void raas_key(const RaasKeyParts& parts, char* out);
std::string raas_key(const RaasKeyParts& parts);

// The parts of a record's or a procedure line's work record.
RaasKeyParts record_key_parts(const RaasWork& record);
RaasKeyParts action_key_parts(const RaasWork& action);

}  // namespace kav
