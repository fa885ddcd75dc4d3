#include "intake/apac_import/imperr_table.h"

#include "store/fields.h"
#include "store/store_global.h"
#include "store/work_tables.h"

namespace kav {

namespace {

const WorkTable kImperr = {"S_IMPERR", "IMPERR",
                           "IMP_COD C 6, IMP_CMP C 6, IMP_UF C 2, IMP_NUM C 13, IMP_PA C 10"};

bool loader_repeat(ApacFindingKind kind) {
  return kind == ApacFindingKind::kRepeatedApac || kind == ApacFindingKind::kRepeatedMain ||
         kind == ApacFindingKind::kRepeatedSecondary;
}

}  // namespace

Status write_imperr(const std::vector<ApacFinding>& findings) {
  xbase::Table* t = nullptr;
  KAV_RETURN_IF_ERROR(create_work_table(kImperr, &t));
  Status st;
  for (const ApacFinding& f : findings) {
    if (!loader_repeat(f.kind)) continue;
    st = t->Append();
    const std::pair<const char*, std::string_view> values[] = {{"IMP_COD", finding_code(f.kind)},
                                                               {"IMP_CMP", f.competence},
                                                               {"IMP_UF", f.unit},
                                                               {"IMP_NUM", f.number},
                                                               {"IMP_PA", f.procedure}};
    for (const auto& [field, value] : values)
      if (st.ok()) st = put_value(*t, field, value);
    if (!st.ok()) break;
  }
  if (st.ok()) st = t->Flush();
  const Status closed = store().workspace().Close(kImperr.alias);
  return st.ok() ? closed : st;
}

}  // namespace kav
