// The demo with its tables loaded: the demo's installation holding the
// kit, registry and budget of a small state model of the demo's
// municipality, and a month of production written by the production
// generator, a few lines and records of each fault among them.
#include "demo.h"
#include "production_writer.h"
#include "reference_kit.h"
#include "state.h"
#include "state_writer.h"

namespace kav::kavfix {

namespace {

// The faults of the loaded production: a few lines of each BPA kind, and
// APACs and RAAS the rules refuse or mark.
constexpr const char* kLoadedFaults =
    "maximo:2,janela:2,sequencia:2,nome:2,cns:2,profissional:2,equipe:2,sexo:2,"
    "continuidade:4,encerrada:4,variavel:4,simultanea:6,episodio:6,cpf:4";

}  // namespace

StateOptions loaded_demo_model_options() {
  StateOptions o;
  o.uf = kDemoUf;
  o.competence = kDemoCompetence;
  o.establishments = kLoadedDemoEstablishments;
  o.procedures = 120;
  // Staff in teams, some of them ended in the middle of the competence.
  o.professionals = 30;
  o.municipality = kDemoMunicipality;
  o.municipality_name = kDemoMunicipalityName;
  return o;
}

Status loaded_demo_production_options(ProductionOptions* out) {
  ProductionOptions& o = *out;
  o.bpac = 300;
  o.bpai = 400;
  o.history = 300;
  o.apac = 30;
  o.apac_history = 30;
  o.raas = 12;
  o.raas_history = 12;
  return parse_production_faults(kLoadedFaults, &o.faults, &o.care_faults);
}

Status make_loaded_demo(const std::string& dir, bool force) {
  const StateOptions options = loaded_demo_model_options();
  KAV_RETURN_IF_ERROR(check_state_options(options));
  const StateModel model = make_state_model(options);
  ProductionOptions production;
  KAV_RETURN_IF_ERROR(loaded_demo_production_options(&production));
  InstallSpec spec = demo_spec();
  KAV_RETURN_IF_ERROR(complete_spec(&spec));
  return install(
      dir, spec, force,
      [&](const std::string& folder) { return write_state_tables(folder, model, nullptr); },
      [&](const std::string& folder) {
        return make_production(folder, production, false, nullptr, nullptr);
      });
}

}  // namespace kav::kavfix
