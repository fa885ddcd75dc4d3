#include "registry/registry_rows.h"

#include "registry/derivation.h"
#include "registry/milliseconds.h"

namespace kav {

namespace {

// The field of the kit type of each registry table that carries it.
constexpr std::pair<std::string_view, const char*> kKitTypeFields[] = {
    {"UPS", "UPS_LOCNAC"}, {"SRV", "SRV_LOCNAC"}, {"EMU", "EMU_LOCNAC"},
    {"MNT", "MNT_LOCNAC"}, {"UPSHA", "UHA_LOCNAC"}, {"EQUIPE", "EQP_LOCNAC"},
    {"UPSPRF", "PRF_LOCNAC"}};

}  // namespace

Status RowStamp::Bind(const xbase::Table& t, std::string_view alias, const std::string& kit_type,
                      RowStamp* out) {
  const ChecksumFields* sum = checksum_fields_of(alias);
  for (auto [table, field] : kKitTypeFields) {
    if (table == alias && sum != nullptr) {
      out->kit_type_ = kit_type;
      KAV_RETURN_IF_ERROR(bind_fields(t, {{&out->kit_field_, field}}));
      return RecordChecksum::Bind(t, *sum, &out->checksum_);
    }
  }
  return Status::Invalid("tabela sem tipo de kit: " + std::string(alias));
}

Status RowStamp::Apply(xbase::Table& t) const {
  KAV_RETURN_IF_ERROR(t.put_raw(kit_field_, kit_type_));
  return checksum_.stamp(t, MILLISECONDS());
}

Status copy_rows(xbase::Table& from, NewTable& to, const std::string& label,
                 const RowStamp* stamp, const std::function<bool(const xbase::Table&)>& take) {
  xbase::Table& t = to.table();
  const SameNameCopy copy(from, t);
  return for_each_row(from, label, [&] {
    if (take && !take(from)) return Status::Ok();
    KAV_RETURN_IF_ERROR(t.Append());
    KAV_RETURN_IF_ERROR(copy.Copy(from, t));
    return stamp ? stamp->Apply(t) : Status::Ok();
  });
}

}  // namespace kav
