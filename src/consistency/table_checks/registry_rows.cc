// The registry tables of an establishment's staff, occupations, services,
// teams and habilitations: each row's checksum, and the repeats deleted
// where their table may hold some.
#include <string>

#include "consistency/table_checks/registry_checksums.h"
#include "consistency/table_checks/table_check_steps.h"
#include "consistency/table_checks/table_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kEstablishments("UPS", "UPS_ID");
const ReferenceIndex kProfessionals(
    "UPSPRF", "PRF_CMP+PRF_CNES+PRF_CNS+PRF_CBO+PRF_SEQ+PRF_AREA+PRF_DTINI+PRF_DTFIM");
const ReferenceIndex kOccupations("EMU", "EMU_UID + EMU_CMP + EMU_EMA");
const ReferenceIndex kServices("SRV", "SRV_UID + SRV_CMP + SRV_SR + SRV_CSF");
const ReferenceIndex kTeams("EQUIPE",
                            "EQP_CMP+EQP_CNES+EQP_MUN+EQP_SEQ+EQP_AREA+EQP_TP+EQP_DTINI+EQP_DTFIM");
const ReferenceIndex kHabilitations("UPSHA", "UPSHA_UPS + UPSHA_HA");

// From this competence a professional's rows are told apart by their team
// too: the same person in the same post may be own and contracted staff.
constexpr std::string_view kTeamInProfessionalFrom = "201508";

// A pass over registry rows.
struct RegistryRows {
  const ReferenceIndex& index;
  const char* establishment;  // the field naming the row's establishment
  const char* competence;     // the row's competence; null: the open one
  bool deletes_repeats;       // rows of a key met before are deleted
  const char* distinct;       // within a key, the field that keeps rows apart
};

Status check_rows(const TableChecks& checks, const RegistryRows& rows,
                  const RegistryChecksum& checksum, std::string_view prefix,
                  const TableChecks* progress) {
  Repeats kept;
  return walk_index(
      rows.index, prefix,
      [&](xbase::Table& t, std::string_view key) {
        if (rows.deletes_repeats) {
          const std::string_view distinct = rows.distinct ? raw_field(t, rows.distinct) : "";
          if (kept.met(key, distinct)) return t.Delete();
          kept.keep(key, distinct);
        }
        const std::string_view competence =
            rows.competence ? raw_field(t, rows.competence) : checks.open_competence;
        return checksum.CheckEstablishmentRow(t, raw_field(t, rows.establishment), competence);
      },
      progress);
}

// The rows whose key begins with `prefix`, in the pass's order.
Status check_rows_under(const TableChecks& checks, const RegistryRows& rows,
                        std::string_view prefix) {
  RegistryChecksum checksum;
  KAV_RETURN_IF_ERROR(RegistryChecksum::Bind(checks, rows.index.alias(), &checksum));
  return check_rows(checks, rows, checksum, prefix, &checks);
}

// The rows of each establishment in the open competence, establishment by
// establishment.
Status check_each_establishment(const TableChecks& checks, const RegistryRows& rows) {
  RegistryChecksum checksum;
  KAV_RETURN_IF_ERROR(RegistryChecksum::Bind(checks, rows.index.alias(), &checksum));
  return walk_index(
      kEstablishments, "",
      [&](xbase::Table&, std::string_view establishment) {
        SearchKey key;
        key.add(establishment, 7).add(checks.open_competence, 6);
        return check_rows(checks, rows, checksum, key.view(), nullptr);
      },
      &checks);
}

}  // namespace

Status check_professionals(const TableChecks& checks) {
  const bool by_team = checks.open_competence >= kTeamInProfessionalFrom;
  return check_rows_under(checks,
                          {kProfessionals, "PRF_CNES", "PRF_CMP", true,
                           by_team ? "PRF_INE" : nullptr},
                          checks.open_competence);
}

Status check_occupations(const TableChecks& checks) {
  return check_each_establishment(checks, {kOccupations, "EMU_UID", "EMU_CMP", false, nullptr});
}

Status check_services(const TableChecks& checks) {
  return check_each_establishment(checks, {kServices, "SRV_UID", "SRV_CMP", false, nullptr});
}

Status check_teams(const TableChecks& checks) {
  return check_rows_under(checks, {kTeams, "EQP_CNES", "EQP_CMP", true, "EQP_INE"},
                          checks.open_competence);
}

Status check_habilitations(const TableChecks& checks) {
  return check_rows_under(checks, {kHabilitations, "UPSHA_UPS", nullptr, false, nullptr}, "");
}

}  // namespace kav
