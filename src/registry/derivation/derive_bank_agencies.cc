// The bank agencies (code table "15" of CD) where the kept establishments
// and their maintainers are paid, from LFCES024; the kit has none from
// competence 201511.
#include <set>

#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_steps.h"

namespace kav {

namespace {

constexpr const char* kLastFrom = "201511";
constexpr const char* kAgencyTable = "15";

// The agencies of the rows of a staging table.
Status agencies_of(std::string_view table, const char* field, std::set<std::string>* out) {
  xbase::Table* t = nullptr;
  int agency = 0;
  KAV_RETURN_IF_ERROR(work_table(table, &t));
  KAV_RETURN_IF_ERROR(bind_fields(*t, {{&agency, field}}));
  const int order = t->order();
  KAV_RETURN_IF_ERROR(t->SetOrder(0));
  KAV_RETURN_IF_ERROR(t->GoTop());
  while (!t->eof()) {
    out->emplace(t->raw(agency));
    KAV_RETURN_IF_ERROR(t->Skip());
  }
  return t->SetOrder(order);
}

}  // namespace

Status derive_bank_agencies(Derivation& d) {
  if (d.competence >= kLastFrom) return Status::Ok();
  std::set<std::string> used;
  KAV_RETURN_IF_ERROR(agencies_of("XUPS", "UPS_AB", &used));
  KAV_RETURN_IF_ERROR(agencies_of("XMNT", "MNT_AB", &used));
  xbase::Table *kit = nullptr, *staged = nullptr;
  KAV_RETURN_IF_ERROR(work_table("LFCES024", &kit));
  KAV_RETURN_IF_ERROR(work_table("XCD", &staged));
  int number, name, tb, it, dscr;
  KAV_RETURN_IF_ERROR(bind_fields(*kit, {{&number, "NUM_AGEN"}, {&name, "NOME_AGENC"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*staged, {{&tb, "CD_TB"}, {&it, "CD_IT"}, {&dscr, "CD_DSCR"}}));
  const size_t item_width = field_width(*staged, it);
  return for_each_row(*kit, "Processando Agencias Bancarias : ", [&] {
    const std::string agency = zero_padded(kit->raw(number), 6);
    if (!used.count(agency)) return Status::Ok();
    bool already = false;
    KAV_RETURN_IF_ERROR(seek(*staged, kAgencyTable + fit(agency, item_width), &already));
    if (already) return Status::Ok();
    KAV_RETURN_IF_ERROR(staged->Append());
    KAV_RETURN_IF_ERROR(staged->put_raw(tb, kAgencyTable));
    KAV_RETURN_IF_ERROR(staged->put_raw(it, agency));
    return staged->put_raw(dscr, kit->raw(name));
  });
}

}  // namespace kav
