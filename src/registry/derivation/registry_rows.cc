#include "registry/derivation/registry_rows.h"

#include "registry/derivation/derivation.h"
#include "store/milliseconds.h"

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
      int checksum_field = -1;
      KAV_RETURN_IF_ERROR(bind_fields(t, {{&checksum_field, sum->checksum_field}}));
      const xbase::Field& kit = t.fields()[size_t(out->kit_field_)];
      const xbase::Field& check = t.fields()[size_t(checksum_field)];
      out->kit_offset_ = size_t(kit.offset);
      out->kit_width_ = size_t(kit.def.width);
      out->checksum_offset_ = size_t(check.offset);
      out->checksum_width_ = size_t(check.def.width);
      return RecordChecksum::Bind(t, *sum, &out->checksum_);
    }
  }
  return Status::Invalid("tabela sem tipo de kit: " + std::string(alias));
}

Status RowStamp::Apply(xbase::Table& t) const {
  KAV_RETURN_IF_ERROR(t.put_raw(kit_field_, kit_type_));
  return checksum_.stamp(t, MILLISECONDS());
}

void RowStamp::ApplyTo(char* row, size_t length) const {
  put_bytes(row + kit_offset_, kit_width_, kit_type_);
  put_bytes(row + checksum_offset_, checksum_width_,
            checksum_.compute(std::string_view(row, length), MILLISECONDS()));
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
