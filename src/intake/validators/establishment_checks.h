// Checks of establishment (CNES) codes and issuing bodies against the
// registry tables: the establishments (UPS), their habilitations (UPSHA),
// their professionals (UPSPRF) and the municipalities (CADMUN).
#pragma once

#include <string_view>

namespace kav {

// The last answer of V_CODUNI, kept for the rules that read it after.
extern std::string_view PCFLER;

// "" valid; "02" zero or wrong check digit; "03" not in UPS; "04" not
// active (UPS_IN_ATV other than "A"). The answer is also left in PCFLER.
std::string_view V_CODUNI(std::string_view cnes);

// "" when the code is above zero with a right check digit, else "AC".
std::string_view CRIT_CNESPRT(std::string_view cnes);

// The issuing body of an authorisation (10 characters: kind letter E, M, S
// or U, the unit's IBGE code, the rest by kind): "" or "E1".
std::string_view VALIDAEMISSOR(std::string_view issuer);

// "0" when the professional registry of `cnes` in `competence` lists the
// contracted executing establishment `contracted`, else "p".
std::string_view CRIT_CNES_TERCEIRO(std::string_view competence, std::string_view cnes,
                                    std::string_view contracted);

// Whether the establishment holds the habilitation (4) in a period
// UPSHA_INI..UPSHA_FIM that contains the competence.
bool VRF_CNES_HABILITACAO(std::string_view competence, std::string_view cnes,
                          std::string_view habilitation);

// "48" for the establishments named in a ruling of 2009: competences
// 200903-200905, APAC type 2 and a main procedure with habilitation 1705 in
// PAHA; else "".
std::string_view CRIT_MEM88(std::string_view cnes, std::string_view competence,
                            std::string_view apac_type, std::string_view main_procedure);

}  // namespace kav
