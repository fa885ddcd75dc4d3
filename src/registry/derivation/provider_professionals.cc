#include "registry/derivation/provider_professionals.h"

#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/link_professionals.h"

namespace kav {

namespace {

bool refused(std::string_view provider, std::string_view code, std::string_view occupation) {
  const std::string p = trim(provider), c = trim(code);
  return p.empty() || c.empty() || trim(occupation).empty() || p == c;
}

}  // namespace

bool serving(const ContractedProfessional& p, const std::string& competence) {
  const std::string end = trim(p.end);
  return p.hours > 0 && p.start.substr(0, 6) <= competence &&
         (end.empty() || competence <= end.substr(0, 6));
}

Status ProviderProfessionals::Bind(const Derivation& d) {
  d_ = &d;
  KAV_RETURN_IF_ERROR(work_table("XUPSPRF", &rows_));
  KAV_RETURN_IF_ERROR(bind_fields(
      *rows_, {{&cmp_, "PRF_CMP"}, {&cnes_, "PRF_CNES"}, {&cns_, "PRF_CNS"}, {&ini_, "PRF_DTINI"},
               {&fim_, "PRF_DTFIM"}, {&cbo_, "PRF_CBO"}, {&vinc_, "PRF_IDVINC"},
               {&hours_, "PRF_QT_HR"}, {&srvter_, "PRF_SRVTER"}, {&tercei_, "PRF_TERCEI"},
               {&name_, "PRF_NOME"}, {&ine_, "PRF_INE"}}));
  return use_order(*rows_, kStagedProfessionalsTag);
}

Status ProviderProfessionals::ImportContracted(std::string_view provider, std::string_view code,
                                               std::string_view occupation,
                                               std::string_view service,
                                               const std::vector<ContractedProfessional>& group) {
  if (refused(provider, code, occupation)) return Status::Ok();
  xbase::Table& r = *rows_;
  for (const ContractedProfessional& p : group) {
    if (!serving(p, d_->competence)) continue;
    const std::string key = fit(code, 7) + fit(occupation, 6) + fit(p.cns, 15) +
                            fit(p.start, 8) + fit(p.end, 8);
    bool present = false;
    KAV_RETURN_IF_ERROR(seek(r, key, &present));
    if (present) continue;
    KAV_RETURN_IF_ERROR(r.Append());
    for (auto [field, value] :
         {std::pair{cmp_, std::string_view(d_->competence)}, {cnes_, code}, {cns_, p.cns},
          {ini_, p.start}, {fim_, p.end}, {cbo_, occupation}, {vinc_, p.origin},
          {srvter_, service}, {tercei_, provider}}) {
      KAV_RETURN_IF_ERROR(r.put_raw(field, value));
    }
    KAV_RETURN_IF_ERROR(r.put_raw(name_, "Terc.Brasil " + p.provider));
    KAV_RETURN_IF_ERROR(put_number(r, hours_, p.hours));
  }
  return Status::Ok();
}

Status ProviderProfessionals::CopyLocal(std::string_view provider, std::string_view code,
                                        std::string_view occupation, std::string_view service) {
  if (refused(provider, code, occupation)) return Status::Ok();
  xbase::Table& r = *rows_;
  std::vector<std::string> copies;
  KAV_RETURN_IF_ERROR(for_each_match(r, fit(provider, 7) + fit(occupation, 6), [&] {
    copies.emplace_back(r.raw_record());
    return Status::Ok();
  }));
  for (const std::string& record : copies) {
    KAV_RETURN_IF_ERROR(r.Append());
    KAV_RETURN_IF_ERROR(put_record(r, record));
    for (auto [field, value] : {std::pair{cmp_, std::string_view(d_->competence)}, {cnes_, code},
                                {srvter_, service}, {tercei_, provider}, {ine_, ""}}) {
      KAV_RETURN_IF_ERROR(r.put_raw(field, value));
    }
  }
  return Status::Ok();
}

}  // namespace kav
