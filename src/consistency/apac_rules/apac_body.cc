#include "consistency/apac_rules/apac_body.h"

#include "base/val.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kRowsOfApac("PAP", "PAP_UID + PAP_CMP + PAP_NUM + PAP_SEQ");

}  // namespace

ApacBody read_apac_body(const xbase::Table& apa) {
  auto f = [&](std::string_view name) { return field_value(apa, name); };
  ApacBody b;
  b.uid = f("APA_UID");
  b.number = f("APA_NUM");
  b.competence = f("APA_CMP");
  b.movement = f("APA_MVM");
  b.apac_type = f("APA_TPAPAC");
  b.attendance_type = f("APA_TPATEN");
  b.principal = f("APA_PRIPAL");
  b.start = f("APA_DTINIC");
  b.end = f("APA_DTFIM");
  b.closing = f("APA_DTOBAL");
  b.exit_reason = f("APA_MOTCOB");
  b.cns = f("APA_CNSPCT");
  b.cpf = f("APA_CPFPCT");
  b.sex = f("APA_SEXPCN");
  b.birth = f("APA_DTNASC");
  b.race = f("APA_RACA");
  b.ethnic_group = f("APA_ETNIA");
  b.nationality = f("APA_UFPCN");
  b.care_character = f("APA_CATEND");
  b.associated_cid = f("APA_CIDCA");
  b.budget_source = f("APA_FNTORC");
  b.amendment = f("APA_EMEPAR");
  b.no_cpf = f("APA_SEMCPF");
  b.homeless = f("APA_STRUA");
  b.ine = f("APA_INE");
  b.executing_cns = f("APA_CNSEXE");
  b.responsible_cns = f("APA_CNSRES");
  b.director_cns = f("APA_CNSDIR");
  b.responsible_cpf = f("APA_CPFRES");
  b.director_cpf = f("APA_CPFDIR");
  b.name = f("APA_NMPCN");
  b.mother = f("APA_MAEPCN");
  b.responsible_person = f("APA_NOMERE");
  b.responsible_name = f("APA_NMRES");
  b.director_name = f("APA_NMDIR");
  b.street = f("APA_LOGPCN");
  b.district = f("APA_BAIRRO");
  b.house_number = f("APA_NUMPCN");
  b.postal_code = f("APA_CEPPCN");
  b.street_type = f("APA_CDLOGR");
  b.municipality = f("APA_MUNPCN");
  b.issuer = f("APA_CODEMI");
  b.request_date = f("APA_DTSOL");
  b.authorisation_date = f("APA_DTAUT");
  b.variable = f("APA_VARIA");
  return b;
}

std::vector<ApacRow> read_apac_rows(std::string_view establishment, std::string_view competence,
                                    std::string_view number) {
  std::vector<ApacRow> rows;
  SearchKey key;
  key.add(establishment, 7).add(competence, 6).add(number, 13);
  IndexScope pap(kRowsOfApac);
  if (pap.table() == nullptr) return rows;
  const uint32_t was = pap.table()->recno();
  for (pap.seek(key.view()); pap.at_key(key.view()); pap.skip()) {
    rows.push_back({std::string(pap.field("PAP_SEQ")), std::string(pap.field("PAP_PA")),
                    std::string(pap.field("PAP_ORG")), std::string(pap.field("PAP_CBO")),
                    std::string(pap.field("PAP_EQUIPE")), std::string(pap.field("PAP_UNTERC")),
                    val_int(pap.field("PAP_QT_P")), std::string(pap.field("PAP_MVM")),
                    pap.table()->recno()});
  }
  pap.go_to(was);
  return rows;
}

const ApacRow* first_apac_row(const std::vector<ApacRow>& rows) {
  for (const ApacRow& r : rows)
    if (r.seq == "01") return &r;
  return rows.empty() ? nullptr : &rows.front();
}

}  // namespace kav
