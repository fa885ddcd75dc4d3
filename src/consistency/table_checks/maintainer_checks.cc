// The maintainers: those of credit type "1" that no establishment names
// go; the others have their checksum (type "1") and municipality checked,
// and a key is listed once.
#include <string>
#include <unordered_set>

#include "base/trim.h"
#include "consistency/table_checks/registry_checksums.h"
#include "consistency/table_checks/table_check_steps.h"
#include "consistency/table_checks/table_walk.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kMaintainers("MNT", "MNT_ID+MNT_CGCFI+MNT_CGCDV");

// The maintainer keys the establishments name, as stored.
Status named_maintainers(std::unordered_set<std::string>* out) {
  xbase::Table* ups = open_reference("UPS");
  if (ups == nullptr) return Status::IoError("tabela UPS nao abriu");
  const int field = ups->field_index("UPS_MNT");
  if (field < 0) return Status::Corrupt("campo UPS_MNT ausente em " + ups->path());
  return walk_records(*ups, [&](Walk*) {
    out->emplace(ups->raw(field));
    return Status::Ok();
  });
}

Status check_municipality(const TableChecks& checks, const xbase::Table& t, std::string_view key) {
  const std::string_view municipality = raw_field(t, "MNT_MN");
  if (municipality_known(municipality)) return Status::Ok();
  const std::string text =
      "* MUNICIPIO " + rtrim(municipality) + " DA MANTENEDORA " + rtrim(key) + " INVALIDO!";
  Occurrence o;
  o.uid = "000000";
  o.cmp = checks.open_competence;
  o.tipo = "M";
  o.apac = key;
  o.procedim = municipality;
  o.cod_erro = "MMAN";
  o.descr_erro = text;
  return add_finding(checks, o, kGroupGrave, "MMAN", "* MUNICIPIO DA MANTENEDORA INVALIDO!");
}

}  // namespace

Status check_maintainers(const TableChecks& checks) {
  std::unordered_set<std::string> named;
  KAV_RETURN_IF_ERROR(named_maintainers(&named));
  RegistryChecksum checksum;
  KAV_RETURN_IF_ERROR(RegistryChecksum::Bind(checks, "MNT", &checksum));
  Repeats listed;
  uint64_t kept = 0;
  KAV_RETURN_IF_ERROR(walk_index(
      kMaintainers, "",
      [&](xbase::Table& t, std::string_view key) {
        if (listed.met(key)) return t.Delete();
        const bool credited = text_field(t, "MNT_TPCC") == "1";
        if (credited && named.count(std::string(key)) == 0) return t.Delete();
        listed.keep(key);
        ++kept;
        if (credited) KAV_RETURN_IF_ERROR(checksum.CheckMaintainerRow(t, key));
        return check_municipality(checks, t, key);
      },
      &checks));
  return pack_if_needed("MNT", kept);
}

}  // namespace kav
