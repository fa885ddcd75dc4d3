#include "consistency/register/sex_advisory_table.h"

#include "base/trim.h"
#include "intake/validators/patient_checks.h"
#include "store/fields.h"

namespace kav {

namespace {

}  // namespace

const RunTable& sex_advisory_table() {
  static const RunTable t = {
      "ADVERTENCIA_SEXO",
      "TIPO C 4, UID C 7, CMP C 6, CNS C 15, APAC C 13, PROCEDIM C 9, DIGITO C 1, SEXO C 1, "
      "MVM C 6, CNSMED C 15, CBO C 6, FOLHA C 3, SEQ C 2, ERRO C 1",
      "TIPO + UID + CNS + CMP", false};
  return t;
}

SexAdvisory bpi_sex_advisory(const xbase::Table& bpi, char verdict) {
  const auto f = [&](std::string_view name) { return field_value(bpi, name); };
  return {"BPI",
          f("BPI_UID"),
          f("BPI_CMP"),
          patient_identifier(f("BPI_CNSPAC"), f("BPI_CPFPCT")),
          "",
          f("BPI_PA"),
          f("BPI_SEXO"),
          f("BPI_MVM"),
          f("BPI_CNSMED"),
          f("BPI_CBO"),
          f("BPI_FLH"),
          f("BPI_SEQ"),
          std::string(1, verdict)};
}

SexAdvisory apac_sex_advisory(const xbase::Table& pap, const xbase::Table& apa, char verdict) {
  const auto a = [&](std::string_view name) { return field_value(apa, name); };
  const auto p = [&](std::string_view name) { return field_value(pap, name); };
  return {"APAC",
          a("APA_UID"),
          a("APA_CMP"),
          patient_identifier(a("APA_CNSPCT"), a("APA_CPFPCT")),
          a("APA_NUM"),
          p("PAP_PA"),
          a("APA_SEXPCN"),
          a("APA_MVM"),
          a("APA_CNSRES"),
          p("PAP_CBO"),
          "",
          p("PAP_SEQ"),
          std::string(1, verdict)};
}

Status create_sex_advisory_table() {
  xbase::Table* t = nullptr;
  return create_run_table(sex_advisory_table(), RunIndex::kKept, &t);
}

Status add_sex_advisory(const SexAdvisory& a) {
  xbase::Table* t = nullptr;
  KAV_RETURN_IF_ERROR(open_run_table(sex_advisory_table(), &t));
  const std::string procedure = pad_right(a.procedure, 10);
  const std::pair<const char*, std::string_view> fields[] = {
      {"TIPO", a.tipo},
      {"UID", a.uid},
      {"CMP", a.cmp},
      {"CNS", a.cns},
      {"APAC", a.apac},
      {"PROCEDIM", std::string_view(procedure).substr(0, 9)},
      {"DIGITO", std::string_view(procedure).substr(9, 1)},
      {"SEXO", a.sexo},
      {"MVM", a.mvm},
      {"CNSMED", a.cnsmed},
      {"CBO", a.cbo},
      {"FOLHA", a.folha},
      {"SEQ", a.seq},
      {"ERRO", a.erro}};
  KAV_RETURN_IF_ERROR(t->Append());
  for (const auto& [name, value] : fields) KAV_RETURN_IF_ERROR(put_value(*t, name, value));
  return Status::Ok();
}

}  // namespace kav
