#include "store/record_checksum.h"

#include <algorithm>

#include "base/char_sums.h"
#include "base/val.h"

namespace kav {

const std::vector<ChecksumFields>& registry_checksums() {
  static const std::vector<ChecksumFields> kTables = {
      {"UPS", "UPS_CHKSM", {"UPS_ID", "UPS_TP", "UPS_MNT", "UPS_AB", "UPS_NU_CC", "UPS_LOCNAC"}, {}},
      {"SRV", "SRV_CHKSM", {"SRV_UID", "SRV_CMP", "SRV_SR", "SRV_CSF", "SRV_LOCNAC"}, {}},
      {"EMU", "EMU_CHKSM", {"EMU_UID", "EMU_CMP", "EMU_EMA", "EMU_LOCNAC"}, {"EMU_QT_PR", "EMU_QT_HR"}},
      {"MNT", "MNT_CHKSM",
       {"MNT_ID", "MNT_CGCFI", "MNT_CGCDV", "MNT_AB", "MNT_NU_CC", "MNT_LOCNAC"}, {}},
      {"UPSHA", "UHA_CHKSM", {"UPSHA_UPS", "UPSHA_HA", "UPSHA_INI", "UPSHA_FIM", "UHA_LOCNAC"}, {}},
      {"EQUIPE", "EQP_CHKSM",
       {"EQP_CMP", "EQP_CNES", "EQP_AREA", "EQP_SEQ", "EQP_DTINI", "EQP_DTFIM", "EQP_LOCNAC"}, {}},
      {"UPSPRF", "PRF_CHKSM",
       {"PRF_CMP", "PRF_CNES", "PRF_AREA", "PRF_SEQ", "PRF_CNS", "PRF_DTINI", "PRF_DTFIM",
        "PRF_CBO", "PRF_LOCNAC"},
       {}},
  };
  return kTables;
}

const ChecksumFields& budget_checksum() {
  // Establishment, level, procedure, competence, financing type and kind of
  // row; the budgeted quantity and value.
  static const ChecksumFields kBudget = {
      "IPU", "IPU_CHKSM",
      {"IPU_UID", "IPU_NAPU", "IPU_PA", "IPU_CMP", "IPU_TPFIN", "IPU_ZEMBRA"},
      {"IPU_QT_O", "IPU_VL_O"}};
  return kBudget;
}

const ChecksumFields* checksum_fields_of(std::string_view alias) {
  for (const ChecksumFields& f : registry_checksums())
    if (alias == f.alias) return &f;
  if (alias == budget_checksum().alias) return &budget_checksum();
  return nullptr;
}

namespace {

void put_checksum_digits(int64_t n, char* out) {
  int digits = static_cast<int>((n > 0 ? n % 1111 : 0) + 1111);
  for (int i = 3; i >= 0; --i, digits /= 10) out[i] = static_cast<char>('0' + digits % 10);
}

}  // namespace

std::string checksum_digits(int64_t n) {
  std::string out(4, '0');
  put_checksum_digits(n, out.data());
  return out;
}

Status RecordChecksum::Bind(const xbase::Table& t, const ChecksumFields& fields,
                            RecordChecksum* out) {
  RecordChecksum c;
  const auto find = [&](const char* name, int* index) {
    *index = t.field_index(name);
    if (*index < 0)
      return Status::Corrupt(std::string("campo ") + name + " ausente em " + t.path());
    return Status::Ok();
  };
  const auto span = [&](const char* name, std::vector<Span>* spans) {
    int index = -1;
    KAV_RETURN_IF_ERROR(find(name, &index));
    const xbase::Field& f = t.fields()[size_t(index)];
    spans->push_back({size_t(f.offset), size_t(f.def.width), f.def.decimals});
    return Status::Ok();
  };
  for (const char* name : fields.texts) KAV_RETURN_IF_ERROR(span(name, &c.texts_));
  for (const char* name : fields.numbers) KAV_RETURN_IF_ERROR(span(name, &c.numbers_));
  // The character sum does not depend on the order: neighbouring texts
  // are summed as one.
  std::sort(c.texts_.begin(), c.texts_.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
  std::vector<Span> joined;
  for (const Span& t : c.texts_) {
    if (!joined.empty() && joined.back().offset + joined.back().width == t.offset) joined.back().width += t.width;
    else joined.push_back(t);
  }
  c.texts_ = std::move(joined);
  KAV_RETURN_IF_ERROR(find(fields.checksum_field, &c.checksum_));
  *out = std::move(c);
  return Status::Ok();
}

std::string RecordChecksum::compute(const xbase::Table& t, std::string_view salt) const {
  return compute(t.raw_record(), salt);
}

std::string RecordChecksum::compute(std::string_view record, std::string_view salt) const {
  int64_t n = TRAZ_SOMA_ASCII(salt);
  for (const Span& s : texts_) n += TRAZ_SOMA_ASCII(record.substr(s.offset, s.width));
  for (const Span& s : numbers_) n += val_scaled(record.substr(s.offset, s.width), s.decimals);
  std::string out(salt.size() + 4, '0');
  salt.copy(out.data(), salt.size());
  put_checksum_digits(n, out.data() + salt.size());
  return out;
}

Status RecordChecksum::stamp(xbase::Table& t, std::string_view salt) const {
  return t.put_raw(checksum_, compute(t, salt));
}

bool RecordChecksum::matches(const xbase::Table& t) const {
  const std::string_view stored = t.raw(checksum_);
  return stored.size() >= 6 && compute(t, stored.substr(0, 2)) == stored.substr(0, 6);
}

}  // namespace kav
