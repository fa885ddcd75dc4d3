#include "registry/derivation/derivation_findings.h"

#include "base/trim.h"
#include "registry/derivation/derivation.h"
#include "registry/derivation/derivation_fields.h"

namespace kav {

Status Findings::Open(Findings* out) {
  KAV_RETURN_IF_ERROR(work_table("ERROS", &out->erros_));
  return bind_fields(*out->erros_, {{&out->municipio_, "MUNICIPIO"},
                                    {&out->ups_, "UPS"},
                                    {&out->ordem_, "ORDEM"},
                                    {&out->erro_, "ERRO"}});
}

Status Findings::Add(std::string_view code, std::string_view ups, std::string_view municipality,
                     std::string_view message) {
  xbase::Table& t = *erros_;
  // The key: MUNICIPIO, UPS, ORDEM, then PROCEDIM, SERV_CLASS and EMA
  // (blank) and ERRO.
  const std::string key =
      fit(municipality, field_width(t, municipio_)) + fit(ups, field_width(t, ups_)) +
      fit(code, field_width(t, ordem_)) + std::string(16, ' ') +
      fit(message, field_width(t, erro_));
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(t, key, &found));
  if (found) return Status::Ok();
  KAV_RETURN_IF_ERROR(t.Append());
  KAV_RETURN_IF_ERROR(t.put_raw(municipio_, municipality));
  KAV_RETURN_IF_ERROR(t.put_raw(ups_, ups));
  KAV_RETURN_IF_ERROR(t.put_raw(ordem_, code));
  return t.put_raw(erro_, message);
}

}  // namespace kav
