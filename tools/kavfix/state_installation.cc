#include "installation.h"
#include "reference_kit.h"
#include "state_writer.h"

namespace kav::kavfix {

Status make_state(const std::string& dir, const StateModel& m, bool force,
                  const StateProgress& progress) {
  InstallSpec spec;
  spec.uf = m.options.uf;
  spec.state = true;
  spec.competence = m.options.competence;
  // As after a registry import with the mapping version the kit asks for.
  spec.mapping_version = kDemoMappingVersion;
  KAV_RETURN_IF_ERROR(complete_spec(&spec));
  return install(dir, spec, force, [&](const std::string& folder) {
    KAV_RETURN_IF_ERROR(
        write_kit(folder, m.options.competence, state_kit_tables(m), [&](const TableRows& t) {
          if (progress) progress(std::string(t.file) + ".DBF", t.rows.size());
        }));
    KAV_RETURN_IF_ERROR(write_state_registry(folder, m, progress));
    return write_state_budget(folder, m, progress);
  });
}

}  // namespace kav::kavfix
