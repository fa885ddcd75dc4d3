#include "registry/reference/kit_checksum.h"

#include "base/char_sums.h"
#include "base/money.h"
#include "base/val.h"
#include "shell/common/embaralha_substitution.h"

namespace kav {

const std::vector<KitChecksumFields>& kit_checksum_tables() {
  static const std::vector<KitChecksumFields> kTables = {
      {"S_PA.DBF", "PA", "PA_CHKSM", {"PA_CMP", "PA_ID", "PA_CTF", "PA_SEXO", "PA_CNSPCN"},
       {"PA_TOTAL", "PA_IDADEMX", "PA_IDADEMN", "PA_QTDMAX"}},
      {"S_PACBO.DBF", "PACBO", "PACBOCHKSM", {"PACBO_CMP", "PACBO_PA", "PACBO_CBO"}, {}},
      {"S_PACID.DBF", "PACID", "PACIDCHKSM", {"PACID_CMP", "PACID_PA", "PACID_CID"}, {}},
      {"S_PAHA.DBF", "PAHA", "PAHA_CHKSM", {"PAHA_CMP", "PAHA_PA", "PAHA_GRP", "PAHA_HA"}, {}},
      {"S_PAPA.DBF", "PAPA", "PAPA_CHKSM",
       {"PAPA_CMP", "PAPA_TRAT", "PAPA_PRINC", "PAPA_SECUN", "PAPA_QTMAX"}, {}},
      {"S_PAIN.DBF", "PAIN", "PAIN_CHKSM", {"PAIN_CMP", "PAIN_PA", "PAIN_HA"}, {"PAIN_IN"}},
      {"S_PASRV.DBF", "PASRV", "PASRVCHKSM", {"PASRV_CMP", "PASRV_PA", "PASRV_SRV", "PASRV_CSF"},
       {}},
      {"S_PAREGR.DBF", "PAREGR", "REG_CHKSM", {"REG_CMP", "REG_PA", "REG_REGRA"}, {}},
      {"S_PROCED.DBF", "PROCED", "PA_CHKSM", {"PA_CMP", "PA_ID", "PA_CTF", "PA_SEXO"},
       {"PA_SH", "PA_SP", "PA_SA", "PA_IDADEMX", "PA_IDADEMN", "PA_QTDMAX"}},
      {"S_CID.DBF", "CID", "CID_CHKSM",
       {"CD_COD", "RESTRSEXO", "CAMPOS_RAD", "ESTADIO", "REPETE_RAD", "CMP_INI", "CMP_FIM"}, {}},
      {"S_CDN.DBF", "CDN", "CDN_CHKSM", {"CDN_TB", "CDN_IT", "CDN_DSCR"}, {}},
  };
  return kTables;
}

std::string kit_row_key(std::string_view word) { return "55" + EMBARALHA(word); }

std::string kit_stamp_key() { return kit_row_key("DATAHORA"); }

namespace {

// The six scrambled digits of a sum, without allocating.
void checksum_chars(int64_t n, char out[6]) {
  static const std::string kDigits = EMBARALHA("0123456789");
  int64_t value = (n > 0 ? n % 111111 : 0) + 111111;
  for (int i = 5; i >= 0; --i, value /= 10) out[i] = kDigits[size_t(value % 10)];
}

}  // namespace

std::string kit_checksum_text(int64_t n) {
  char chars[6];
  checksum_chars(n, chars);
  return std::string(chars, sizeof chars);
}

Status KitChecksum::Bind(const xbase::Table& t, const KitChecksumFields& fields, KitChecksum* out) {
  KitChecksum c;
  const auto find = [&](const char* name, int* index) {
    *index = t.field_index(name);
    if (*index < 0) return Status::Corrupt(std::string("campo ") + name + " ausente em " + fields.file);
    return Status::Ok();
  };
  for (const char* name : fields.texts) KAV_RETURN_IF_ERROR(find(name, &c.texts_.emplace_back()));
  for (const char* name : fields.numbers)
    KAV_RETURN_IF_ERROR(find(name, &c.numbers_.emplace_back()));
  KAV_RETURN_IF_ERROR(find(fields.checksum_field, &c.checksum_));
  *out = std::move(c);
  return Status::Ok();
}

// Texts count without their blanks (so a trimmed description sums as the
// whole field); numbers count in hundredths, read exactly from the field.
int64_t KitChecksum::sum(const xbase::Table& t, std::string_view stamp) const {
  int64_t n = TRAZ_SOMA_ASCII_SEM_ESPACO(stamp);
  for (const int f : texts_) n += TRAZ_SOMA_ASCII_SEM_ESPACO(t.raw(f));
  for (const int f : numbers_) n += val_scaled(t.raw(f), kCentsScale);
  return n + t.recno() + t.record_count();
}

std::string KitChecksum::compute(const xbase::Table& t, std::string_view stamp) const {
  return kit_checksum_text(sum(t, stamp));
}

bool KitChecksum::matches(const xbase::Table& t, std::string_view stamp) const {
  char chars[6];
  checksum_chars(sum(t, stamp), chars);
  return t.raw(checksum_) == std::string_view(chars, sizeof chars);
}

Status KitChecksum::stamp(xbase::Table& t, std::string_view stamp) const {
  return t.put_raw(checksum_, compute(t, stamp));
}

}  // namespace kav
