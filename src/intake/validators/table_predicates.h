// Small predicates over the procedure reference tables: the medical
// consultation, procedure attributes (PADET) and conditioned rules
// (PAREGR). Procedure codes are given with 9 or 10 characters; the first 9
// are the table key.
#pragma once

#include <string_view>

namespace kav {

// The medical consultation procedure of the competence: 030101004 up to
// 201106, 030101007 from 201107.
bool EHCONSULTA(std::string_view procedure, std::string_view competence);
// A consultation, whose unused quantity may not be given to another line.
bool NAOPODECEDERASOBRA(std::string_view procedure, std::string_view competence);

// The procedure has the attribute (3 characters) in the competence.
bool VRF_PROC_ATRIBUTO(std::string_view competence, std::string_view procedure,
                       std::string_view attribute);
// Attributes 061 and 062, only from competence 202604.
bool VRF_ATRIBUTO061(std::string_view competence, std::string_view procedure);
bool VRF_ATRIBUTO062(std::string_view competence, std::string_view procedure);
// Attributes 067 to 070, only from competence 202607.
bool VRF_ATRIBUTO067(std::string_view competence, std::string_view procedure);
bool VRF_ATRIBUTO068(std::string_view competence, std::string_view procedure);
bool VRF_ATRIBUTO069(std::string_view competence, std::string_view procedure);
bool VRF_ATRIBUTO070(std::string_view competence, std::string_view procedure);

// PAREGR holds rule 0011 for the procedure in the competence.
bool VRF_REG_CONDICIONADA0011(std::string_view competence, std::string_view procedure);

}  // namespace kav
