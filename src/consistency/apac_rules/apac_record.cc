#include "consistency/apac_rules/apac_record.h"

#include "base/trim.h"
#include "store/store_global.h"

namespace kav {

ApacRecord apac_record(const IndexScope& at) {
  const auto text = [&](std::string_view name) { return rtrim(at.field(name)); };
  ApacRecord r;
  r.record = at.table()->recno();
  r.number = text("APA_NUM");
  r.competence = text("APA_CMP");
  r.type = text("APA_TPAPAC");
  r.attendance = text("APA_TPATEN");
  r.principal = text("APA_PRIPAL");
  r.start = text("APA_DTINIC");
  r.end = text("APA_DTFIM");
  r.closing = text("APA_DTOBAL");
  r.exit_reason = text("APA_MOTCOB");
  r.establishment = text("APA_UID");
  r.cns = text("APA_CNSPCT");
  r.cpf = text("APA_CPFPCT");
  r.sex = text("APA_SEXPCN");
  r.birth = text("APA_DTNASC");
  r.codes = text("APA_FLER");
  r.row_findings = text("APA_INERPP");
  return r;
}

ApacPositionKept::ApacPositionKept() {
  if (xbase::Table* apa = store().table("APA")) apa_.emplace(*apa);
  if (xbase::Table* pap = store().table("PAP")) pap_.emplace(*pap);
}

}  // namespace kav
