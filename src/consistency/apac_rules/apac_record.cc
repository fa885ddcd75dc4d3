#include "consistency/apac_rules/apac_record.h"

#include "base/trim.h"
#include "store/store_global.h"

namespace kav {

namespace {

const ReferenceIndex kRowsOfNumber("PAP", "PAP_NUM + PAP_CMP + PAP_SEQ");

// The fields of the record that `text` reads, right-trimmed.
template <typename Text>
ApacRecord read_record(uint32_t record, Text text) {
  ApacRecord r;
  r.record = record;
  const std::pair<std::string ApacRecord::*, std::string_view> fields[] = {
      {&ApacRecord::number, "APA_NUM"},
      {&ApacRecord::competence, "APA_CMP"},
      {&ApacRecord::movement, "APA_MVM"},
      {&ApacRecord::shipment, "APA_RMS"},
      {&ApacRecord::type, "APA_TPAPAC"},
      {&ApacRecord::attendance, "APA_TPATEN"},
      {&ApacRecord::principal, "APA_PRIPAL"},
      {&ApacRecord::start, "APA_DTINIC"},
      {&ApacRecord::end, "APA_DTFIM"},
      {&ApacRecord::closing, "APA_DTOBAL"},
      {&ApacRecord::exit_reason, "APA_MOTCOB"},
      {&ApacRecord::establishment, "APA_UID"},
      {&ApacRecord::cns, "APA_CNSPCT"},
      {&ApacRecord::cpf, "APA_CPFPCT"},
      {&ApacRecord::sex, "APA_SEXPCN"},
      {&ApacRecord::birth, "APA_DTNASC"},
      {&ApacRecord::race, "APA_RACA"},
      {&ApacRecord::without_cpf, "APA_SEMCPF"},
      {&ApacRecord::budget_source, "APA_FNTORC"},
      {&ApacRecord::amendment, "APA_EMEPAR"},
      {&ApacRecord::ine, "APA_INE"},
      {&ApacRecord::codes, "APA_FLER"},
      {&ApacRecord::row_findings, "APA_INERPP"}};
  for (const auto& [field, name] : fields) r.*field = rtrim(text(name));
  return r;
}

}  // namespace

ApacRecord apac_record(const IndexScope& at) {
  return read_record(at.table()->recno(), [&](std::string_view name) { return at.field(name); });
}

ApacRecord apac_record(const xbase::Table& apa) {
  return read_record(apa.recno(), [&](std::string_view name) {
    const int i = apa.field_index(name);
    return i < 0 || apa.eof() ? std::string_view() : apa.raw(i);
  });
}

std::string first_row_cid(const ApacRecord& r) {
  SearchKey key;
  key.add(r.number, 13).add(r.competence, 6);
  IndexScope rows(kRowsOfNumber);
  rows.seek(key.view());
  return rows.at_key(key.view()) ? rtrim(rows.field("PAP_CIDPRI")) : "";
}

ApacPositionKept::ApacPositionKept() {
  if (xbase::Table* apa = store().table("APA")) apa_.emplace(*apa);
  if (xbase::Table* pap = store().table("PAP")) pap_.emplace(*pap);
}

}  // namespace kav
