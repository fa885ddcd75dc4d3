#include "registry/registry_derivation.h"

#include "shell/message.h"

namespace kav {

// The derivation is not part of the program yet: the run ends with the kit
// checked, backed up and loaded, and the registry as it was.
bool derive_registry(const CnesImportRun&) {
  MENSAGEM("ESPERE", "KIT CARREGADO - ATUALIZACAO DO CADASTRO NAO DISPONIVEL");
  return false;
}

}  // namespace kav
