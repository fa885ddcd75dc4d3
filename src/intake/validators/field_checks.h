// Domain checks of patient and care fields that need no reference table.
// Each answers "" when the value is valid, else its occurrence code.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace kav {

// `code` when the value is blank.
std::string_view V_VAZIO(std::string_view value, std::string_view code = "3A");

// `code` when the value is not one of the allowed options.
// With a string of single characters ("SN", "1234", "SN "), the value must
// be one character found in it (a blank value stands for " ").
std::string_view V_OPCOES(std::string_view value, std::string_view allowed_chars,
                          std::string_view code = "3A");
// Codes of two or more characters are given as a list, and the value must
// equal one of its entries: "30" is not an option of {"02", "03", "04"}.
std::string_view V_OPCOES(std::string_view value, std::span<const std::string_view> allowed,
                          std::string_view code = "3A");
std::string_view V_OPCOES(std::string_view value, std::initializer_list<std::string_view> allowed,
                          std::string_view code = "3A");

// Blank names: "30" patient, "32" mother, "3B" responsible person, "61"
// person in charge, "65" director.
std::string_view V_NMPCN(std::string_view name);
std::string_view V_MAE(std::string_view name);
std::string_view V_RESPONSAVEL(std::string_view name);
std::string_view V_RESNM(std::string_view name);
std::string_view V_DIRNM(std::string_view name);

// "40" unless F, M or I.
std::string_view V_SEXO(std::string_view sex);
// "N2" / "R1" unless S, N, A or blank.
std::string_view V_SEMCPF(std::string_view flag);
std::string_view V_STRUA(std::string_view flag);
// The patient's nationality: no table of nationality codes is kept, so
// every value is accepted ("").
std::string_view V_UFNASC(std::string_view nationality);

// "45" unless S or N.
std::string_view V_INTSP(std::string_view flag);

// The other form of a federative unit: the abbreviation of a two-digit IBGE
// code, or the code of an abbreviation; "XX" when the value is not a unit.
std::string_view IBGE_UF(std::string_view value);

// "3A" unless exactly one of the five answers is "S".
std::string_view V_PROCED_CIRURG_BARIATRICO(std::string_view a1, std::string_view a2,
                                            std::string_view a3, std::string_view a4,
                                            std::string_view a5);
// "AA" unless the prosthesis brand flag is 1 or 2.
std::string_view CRIT_MPRT(std::string_view flag);
// "AB" unless the implant competence is informed, not after `competence`
// and not before the birth month.
std::string_view CRIT_ANOPRT(std::string_view implant_competence, std::string_view competence,
                             std::string_view birth_date);

}  // namespace kav
