#include "consistency/bpa_rules/patient_quantities.h"

#include <cstdio>
#include <string>

#include "base/val.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/rules/rule_session.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kByOrigin("CNSQTD", "X");

// First competence whose quantities are added up per patient.
constexpr std::string_view kFirstCompetence = "201110";

bool zero(std::string_view value) { return value.find_first_not_of(" 0") == std::string_view::npos; }

// The origin key of a row: its kind and the record number in 15 digits.
std::string origin_key(std::string_view kind, uint32_t record) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%015u", record);
  return std::string(kind) + digits;
}

}  // namespace

Status add_individual_quantity(std::string_view open_competence, const xbase::Table& bpi) {
  const std::string competence = field_text(bpi, "BPI_CMP");
  if (open_competence < kFirstCompetence || competence < kFirstCompetence) return Status::Ok();
  const long quantity = static_cast<long>(val_int(field_text(bpi, "BPI_QT_P")));
  const std::string cns = field_text(bpi, "BPI_CNSPAC"), cpf = field_text(bpi, "BPI_CPFPCT");
  const std::string patient = zero(cns) ? cpf : cns;
  if (quantity <= 0 || zero(patient)) return Status::Ok();
  RuleCall call;
  const std::string procedure = field_text(bpi, "BPI_PA");
  const int maximum = RuleSession::current().procedure(competence, procedure).max_quantity;
  if (maximum < 1 || maximum > 9998) return Status::Ok();
  const std::string key = origin_key("I", bpi.recno());
  if (reference_has(kByOrigin, key)) return Status::Ok();
  xbase::Table* rows = kByOrigin.table();
  if (rows == nullptr) return Status::IoError("tabela CNSQTD nao abriu");
  const std::pair<std::string_view, std::string> values[] = {
      {"CNSPCT", patient},
      {"CPFPCT", cpf},
      {"CMP", competence},
      {"PROCEDIM", procedure},
      {"QTD", std::to_string(quantity)},
      {"UID", field_text(bpi, "BPI_UID")},
      {"TIPO", "I"},
      {"FOLHA", field_text(bpi, "BPI_FLH")},
      {"SEQ", field_text(bpi, "BPI_SEQ")},
      {"CBO", field_text(bpi, "BPI_CBO")},
      {"CNSMED", field_text(bpi, "BPI_CNSMED")},
      {"MVM", field_text(bpi, "BPI_MVM")},
      {"ORG", "BPI"},
      {"X", key},
  };
  KAV_RETURN_IF_ERROR(rows->Append());
  for (const auto& [field, value] : values) KAV_RETURN_IF_ERROR(put_value(*rows, field, value));
  return Status::Ok();
}

}  // namespace kav
