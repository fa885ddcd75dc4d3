// The registry phase: its steps in order, each announced by its title,
// then every table it changed written out.
#include <string>

#include "consistency/table_checks/table_check_steps.h"
#include "consistency/table_checks/table_checks.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

struct Step {
  const char* title;
  Status (*run)(const TableChecks&);
};

constexpr Step kSteps[] = {
    {"FASE 1a/8 - VERIFICANDO CNES", check_establishments},
    {"FASE 1b/8 - VERIFICANDO PROFISSIONAIS", check_professionals},
    {"FASE 1c/8 - VERIFICANDO CBO", check_occupations},
    {"FASE 1d/8 - VERIFICANDO SERVICOS", check_services},
    {"FASE 1e/8 - VERIFICANDO EQUIPES", check_teams},
    {"FASE 1e/8 - VERIFICANDO MANTENEDORAS", check_maintainers},
    {"FASE 1f/8 - VERIFICANDO FPO", check_budget},
    {"FASE 1g/8 - VERIFICANDO VALORES", check_values},
    {"FASE 1h/8 - VERIFICANDO HABILITACOES", check_habilitations},
};

// The tables the phase reads and changes.
constexpr const char* kTables[] = {"UPS", "UPSPRF", "EMU", "SRV", "EQUIPE",
                                   "MNT", "UPSHA",  "IPU", "VPA"};

}  // namespace

Status registry_phase(const TableChecks& checks) {
  for (const Step& step : kSteps) {
    if (checks.step) checks.step(step.title);
    KAV_RETURN_IF_ERROR(step.run(checks));
  }
  for (const char* alias : kTables) {
    xbase::Table* t = open_reference(alias);
    if (t == nullptr) return Status::IoError(std::string("tabela ") + alias + " nao abriu");
    KAV_RETURN_IF_ERROR(t->Flush());
  }
  return Status::Ok();
}

}  // namespace kav
