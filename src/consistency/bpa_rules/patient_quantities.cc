#include "consistency/bpa_rules/patient_quantities.h"

#include <cstdio>
#include <string>

#include "base/trim.h"
#include "base/val.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/patient_checks.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kByOrigin("CNSQTD", "X");

// First competence whose quantities are added up per patient.
constexpr std::string_view kFirstCompetence = "201110";

}  // namespace

std::string quantity_key(std::string_view kind, uint32_t record) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%015u", record);
  return std::string(kind) + digits;
}

Status add_quantity_row(const QuantityRow& r, const KeyDigests* keys) {
  if ((keys == nullptr || keys->may_hold({r.key})) && reference_has(kByOrigin, r.key))
    return Status::Ok();
  xbase::Table* rows = kByOrigin.table();
  if (rows == nullptr) return Status::IoError("tabela CNSQTD nao abriu");
  const std::pair<std::string_view, std::string> values[] = {
      {"CNSPCT", r.patient},      {"CPFPCT", r.cpf},          {"CMP", r.competence},
      {"PROCEDIM", r.procedure},  {"QTD", std::to_string(r.quantity)},
      {"UID", r.establishment},   {"TIPO", r.kind},           {"APAC", r.apac},
      {"FOLHA", r.sheet},         {"SEQ", r.sequence},        {"CBO", r.cbo},
      {"CNSMED", r.professional}, {"MVM", r.movement},        {"ORG", r.origin},
      {"PRINCIPAL", r.principal}, {"X", r.key},
  };
  KAV_RETURN_IF_ERROR(rows->Append());
  for (const auto& [field, value] : values) KAV_RETURN_IF_ERROR(put_value(*rows, field, value));
  return Status::Ok();
}

namespace {

// A row of a patient with a CNS or CPF, a quantity above 0 and a procedure
// with a maximum of 1 to 9998, from open competence 201110; false for any
// other.
bool counted_row(std::string_view open_competence, const QuantityRow& r) {
  if (open_competence < kFirstCompetence || r.competence < kFirstCompetence) return false;
  if (r.quantity <= 0 || is_blank_or_zero(r.patient)) return false;
  RuleCall call;
  const int maximum = RuleSession::current().procedure(r.competence, r.procedure).max_quantity;
  return maximum >= 1 && maximum <= 9998;
}

}  // namespace

QuantityRow individual_row(const xbase::Table& line, std::string_view key_kind) {
  QuantityRow r;
  r.competence = field_text(line, "BPI_CMP");
  r.quantity = static_cast<long>(val_int(field_text(line, "BPI_QT_P")));
  r.cpf = field_text(line, "BPI_CPFPCT");
  r.patient = patient_identifier(field_text(line, "BPI_CNSPAC"), r.cpf);
  r.procedure = field_text(line, "BPI_PA");
  r.establishment = field_text(line, "BPI_UID");
  r.kind = "I";
  r.sheet = field_text(line, "BPI_FLH");
  r.sequence = field_text(line, "BPI_SEQ");
  r.cbo = field_text(line, "BPI_CBO");
  r.professional = field_text(line, "BPI_CNSMED");
  r.movement = field_text(line, "BPI_MVM");
  r.origin = "BPI";
  r.key = quantity_key(key_kind, line.recno());
  return r;
}

QuantityRow apac_row(const xbase::Table& pap, const xbase::Table& apa, std::string_view key_kind) {
  QuantityRow r;
  r.competence = field_text(pap, "PAP_CMP");
  r.quantity = static_cast<long>(val_int(field_text(pap, "PAP_QT_P")));
  r.cpf = field_text(apa, "APA_CPFPCT");
  r.patient = patient_identifier(field_text(apa, "APA_CNSPCT"), r.cpf);
  r.procedure = field_text(pap, "PAP_PA");
  r.establishment = field_text(pap, "PAP_UID");
  r.kind = "A";
  r.apac = field_text(pap, "PAP_NUM");
  r.sequence = field_text(pap, "PAP_SEQ");
  r.cbo = field_text(pap, "PAP_CBO");
  r.movement = field_text(pap, "PAP_MVM");
  r.origin = field_text(pap, "PAP_ORG");
  r.principal = field_text(apa, "APA_PRIPAL");
  r.key = quantity_key(key_kind, pap.recno());
  return r;
}

Status add_individual_quantity(std::string_view open_competence, const xbase::Table& bpi,
                               const KeyDigests* keys) {
  const QuantityRow r = individual_row(bpi, "I");
  return counted_row(open_competence, r) ? add_quantity_row(r, keys) : Status::Ok();
}

Status add_apac_quantity(std::string_view open_competence, const xbase::Table& pap,
                         const xbase::Table& apa, const KeyDigests* keys) {
  const QuantityRow r = apac_row(pap, apa, "A");
  return counted_row(open_competence, r) ? add_quantity_row(r, keys) : Status::Ok();
}

}  // namespace kav
