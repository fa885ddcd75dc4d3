#include "consistency/raas_rules/raas_rows.h"

#include <string>

#include "base/trim.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {
const ReferenceIndex kRows("RAPA", "RAPA_INSRG+RAPA_CMP+RAPA_UID+RAPA_CNSPC+RAPA_DTINI");
}  // namespace

std::vector<uint32_t> raas_rows(const xbase::Table& ras, size_t limit) {
  std::vector<uint32_t> out;
  xbase::Table* rapa = kRows.table();
  if (rapa == nullptr || ras.eof()) return out;
  const std::string cns = field_value(ras, "RA_CNSPCT");
  const std::string cpf = rtrim(field_value(ras, "RA_CPFPCT"));
  const bool card = !is_blank_or_zero(cns);
  SearchKey key;
  key.add(field_value(ras, "RA_INSRG"))
      .add(field_value(ras, "RA_CMP"))
      .add(field_value(ras, "RA_UID"))
      .add(cns)
      .add(field_value(ras, "RA_DTINIC"));
  TablePosition keep(*rapa);
  IndexScope rows(kRows);
  for (rows.seek(key.view()); out.size() < limit && rows.at_key(key.view()); rows.skip())
    if (card || rtrim(rows.field("RAPA_CPFPC")) == cpf) out.push_back(rapa->recno());
  return out;
}

}  // namespace kav
