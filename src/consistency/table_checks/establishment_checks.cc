// The establishments: each row's checksum, its maintainer and its
// municipality known, a code listed once.
#include <string>

#include "base/trim.h"
#include "consistency/table_checks/registry_checksums.h"
#include "consistency/table_checks/table_check_steps.h"
#include "consistency/table_checks/table_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kEstablishments("UPS", "UPS_ID");
const ReferenceIndex kMaintainers("MNT", "MNT_ID+MNT_CGCFI+MNT_CGCDV");

// A finding about the establishment of the current row: `what` is the
// code concerned, kept in APAC.
Status establishment_finding(const TableChecks& checks, std::string_view establishment,
                             std::string_view what, std::string_view code, const std::string& text,
                             std::string_view totals_text) {
  Occurrence o;
  o.uid = establishment;
  o.cmp = checks.open_competence;
  o.tipo = "U";
  o.apac = what;
  o.cod_erro = code;
  o.descr_erro = text;
  return add_finding(checks, o, kGroupGrave, code, totals_text);
}

Status check_establishment(const TableChecks& checks, const xbase::Table& t,
                           std::string_view establishment) {
  const std::string maintainer = rtrim(raw_field(t, "UPS_MNT"));
  if (!maintainer.empty() && !reference_has(kMaintainers, maintainer))
    KAV_RETURN_IF_ERROR(establishment_finding(checks, establishment, maintainer, "MNTE",
                                              "* Mantenedora " + maintainer + " nao encontrada!",
                                              "* Mantenedora nao encontrada!"));
  const std::string_view municipality = raw_field(t, "UPS_MN");
  if (!municipality_known(municipality)) {
    const std::string code = rtrim(municipality);
    KAV_RETURN_IF_ERROR(establishment_finding(checks, establishment, code, "MUNC",
                                              "* MUNICIPIO " + code + " do estab. nao encontrado!",
                                              "* MUNICIPIO do estab. nao encontrado!"));
  }
  return Status::Ok();
}

}  // namespace

Status check_establishments(const TableChecks& checks) {
  RegistryChecksum checksum;
  KAV_RETURN_IF_ERROR(RegistryChecksum::Bind(checks, "UPS", &checksum));
  Repeats listed;
  uint64_t kept = 0;
  KAV_RETURN_IF_ERROR(walk_index(
      kEstablishments, "",
      [&](xbase::Table& t, std::string_view establishment) {
        if (listed.met(establishment)) return t.Delete();
        listed.keep(establishment);
        ++kept;
        KAV_RETURN_IF_ERROR(
            checksum.CheckEstablishmentRow(t, establishment, checks.open_competence));
        return check_establishment(checks, t, establishment);
      },
      &checks));
  return pack_if_needed("UPS", kept);
}

}  // namespace kav
