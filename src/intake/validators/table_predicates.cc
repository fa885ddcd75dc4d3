#include "intake/validators/table_predicates.h"

#include "base/begins_with.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kAttributes("PADET", "DET_CMP+DET_PA+DET_COD");
const ReferenceIndex kRules("PAREGR", "REG_CMP+REG_PA+REG_REGRA");

bool attribute_from(std::string_view since, std::string_view competence,
                    std::string_view procedure, std::string_view attribute) {
  return competence >= since && VRF_PROC_ATRIBUTO(competence, procedure, attribute);
}

}  // namespace

bool EHCONSULTA(std::string_view procedure, std::string_view competence) {
  return begins_with(procedure, competence <= "201106" ? "030101004" : "030101007");
}

bool NAOPODECEDERASOBRA(std::string_view procedure, std::string_view competence) {
  return EHCONSULTA(procedure, competence);
}

bool VRF_PROC_ATRIBUTO(std::string_view competence, std::string_view procedure,
                       std::string_view attribute) {
  SearchKey key;
  key.add(competence, 6).add(procedure, 9).add(attribute, 3);
  return reference_has(kAttributes, key.view());
}

bool VRF_ATRIBUTO061(std::string_view competence, std::string_view procedure) {
  return attribute_from("202604", competence, procedure, "061");
}
bool VRF_ATRIBUTO062(std::string_view competence, std::string_view procedure) {
  return attribute_from("202604", competence, procedure, "062");
}
bool VRF_ATRIBUTO067(std::string_view competence, std::string_view procedure) {
  return attribute_from("202607", competence, procedure, "067");
}
bool VRF_ATRIBUTO068(std::string_view competence, std::string_view procedure) {
  return attribute_from("202607", competence, procedure, "068");
}
bool VRF_ATRIBUTO069(std::string_view competence, std::string_view procedure) {
  return attribute_from("202607", competence, procedure, "069");
}
bool VRF_ATRIBUTO070(std::string_view competence, std::string_view procedure) {
  return attribute_from("202607", competence, procedure, "070");
}

bool VRF_REG_CONDICIONADA0011(std::string_view competence, std::string_view procedure) {
  SearchKey key;
  key.add(competence, 6).add(procedure, 9).add("0011", 4);
  return reference_has(kRules, key.view());
}

}  // namespace kav
