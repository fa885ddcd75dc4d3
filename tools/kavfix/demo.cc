#include "demo.h"

#include "budget_files.h"
#include "demo_apac.h"
#include "demo_bpa.h"
#include "reference_kit.h"
#include "registry_kit.h"

namespace kav::kavfix {

InstallSpec demo_spec() {
  InstallSpec spec;
  spec.uf = kDemoUf;
  spec.municipality = kDemoMunicipality;
  spec.competence = kDemoCompetence;
  spec.name = kDemoMunicipalityName;
  spec.condition = kDemoCondition;
  // As after a registry import with the mapping version the kit asks for,
  // so that the entries that need the mapping run.
  spec.mapping_version = kDemoMappingVersion;
  return spec;
}

Status make_demo(const std::string& dir, bool force) {
  InstallSpec spec = demo_spec();
  KAV_RETURN_IF_ERROR(complete_spec(&spec));
  return install(dir, spec, force, [&](const std::string& folder) {
    KAV_RETURN_IF_ERROR(write_demo_kit(folder, spec.competence));
    KAV_RETURN_IF_ERROR(
        write_demo_registry_kit(folder + "/TXTCNES/" + spec.competence, spec.competence));
    // The budget of the kit's establishments and the production files, for
    // the import folder.
    KAV_RETURN_IF_ERROR(write_demo_budget(folder, spec.competence));
    KAV_RETURN_IF_ERROR(write_demo_apac(folder, spec.competence));
    return write_demo_bpa(folder, spec.competence);
  });
}

}  // namespace kav::kavfix
