#include "registry/derivation/derivation.h"

#include <algorithm>

#include "base/begins_with.h"
#include "base/latin1.h"
#include "registry/derivation/derivation_progress.h"
#include "store/store_global.h"

namespace kav {

void KitUnits::keep(const std::string& unit, const KeptEstablishment& e) {
  kept_[unit] = e;
  kept_codes_[e.code] = e;
}

const std::string* KitUnits::code(const std::string& unit) const {
  const auto it = codes_.find(unit);
  return it == codes_.end() ? nullptr : &it->second;
}

std::vector<std::string> KitUnits::sorted_units() const {
  std::vector<std::string> units;
  units.reserve(codes_.size());
  for (const auto& [unit, code] : codes_) units.push_back(unit);
  std::sort(units.begin(), units.end());
  return units;
}

const KeptEstablishment* KitUnits::kept_unit(const std::string& unit) const {
  const auto it = kept_.find(unit);
  return it == kept_.end() ? nullptr : &it->second;
}

const KeptEstablishment* KitUnits::kept_code(std::string_view code) const {
  const auto it = kept_codes_.find(std::string(code));
  return it == kept_codes_.end() ? nullptr : &it->second;
}

Derivation::Derivation(const CnesImportRun& r, const RegistryReplacement& rep)
    : run(r), replacement(rep), competence(r.competence), kit_type(1, ::kav::kit_type(r)) {}

Status work_table(std::string_view name, xbase::Table** out) {
  *out = store().table(latin1_upper(name));
  if (*out == nullptr) return Status::NotFound("tabela de trabalho " + std::string(name) + " nao aberta");
  return Status::Ok();
}

Status add_order(const Derivation& d, xbase::Table& t, std::string_view tag,
                 std::string_view key) {
  const std::string ntx = d.run.folder + "/" + std::string(tag) + ".NTX";
  KAV_RETURN_IF_ERROR(t.CreateIndex(ntx, key, false));
  return t.AttachIndex(ntx);
}

Status use_order(xbase::Table& t, std::string_view tag) {
  const std::string file = latin1_upper(std::string(tag) + ".NTX");
  for (int order = 1; order <= t.index_count(); ++order) {
    const std::string& path = t.index(order).path();
    if (latin1_upper(path.substr(path.rfind('/') + 1)) == file) return t.SetOrder(order);
  }
  return Status::NotFound("indice " + std::string(tag) + " nao aberto em " + t.path());
}

Status seek(xbase::Table& t, std::string_view key, bool* found) {
  KAV_RETURN_IF_ERROR(t.Seek(key));
  *found = t.found() && !t.eof();
  return Status::Ok();
}

Status for_each_match(xbase::Table& t, std::string_view key, const std::function<Status()>& visit) {
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(t, key, &found));
  while (found) {
    KAV_RETURN_IF_ERROR(visit());
    KAV_RETURN_IF_ERROR(t.Skip());
    found = !t.eof() && begins_with(t.current_key(), key);
  }
  return Status::Ok();
}

Status for_each_row(xbase::Table& t, const std::string& label, const std::function<Status()>& visit) {
  StepProgress progress(label, t.record_count());
  return for_each_row(t, progress, visit);
}

Status for_each_row(xbase::Table& t, StepProgress& progress, const std::function<Status()>& visit) {
  KAV_RETURN_IF_ERROR(t.GoTop());
  while (!t.eof()) {
    KAV_RETURN_IF_ERROR(visit());
    progress.Advance();
    KAV_RETURN_IF_ERROR(t.Skip());
  }
  return Status::Ok();
}

}  // namespace kav
