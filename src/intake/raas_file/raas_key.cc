#include "intake/raas_file/raas_key.h"

#include <algorithm>

#include "base/trim.h"

namespace kav {

void raas_key(const RaasKeyParts& p, char* out) {
  const auto put = [&out](std::string_view v, size_t width) {
    const size_t n = std::min(v.size(), width);
    out = std::copy_n(v.data(), n, out);
    out = std::fill_n(out, width - n, ' ');
  };
  put(p.competence, 6);
  put(p.cnes, 7);
  put(p.cns, 15);
  put(is_blank_or_zero(p.cns) ? p.cpf : std::string_view(), 11);
  put(p.start, 8);
}

std::string raas_key(const RaasKeyParts& parts) {
  std::string key(kRaasKeyWidth, ' ');
  raas_key(parts, key.data());
  return key;
}

RaasKeyParts record_key_parts(const RaasWork& r) {
  const RaasRecordSlots& s = RaasRecordSlots::get();
  return {r[s.competence], r[s.cnes], r[s.cns], r[s.cpf], r[s.start]};
}

RaasKeyParts action_key_parts(const RaasWork& a) {
  const RaasActionSlots& s = RaasActionSlots::get();
  return {a[s.competence], a[s.cnes], a[s.cns], a[s.cpf], a[s.start]};
}

}  // namespace kav
