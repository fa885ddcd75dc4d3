#include "registry/derivation/registry_replacement.h"

#include "shell/toolkit/message.h"

namespace kav {

Status RegistryReplacement::Begin() {
  const Status st = set_.Begin();
  if (st.is_in_use()) {
    return Status::Invalid(
        "O CADASTRO NOVO DE UMA ATUALIZACAO ANTERIOR SERA COMPLETADO NA PROXIMA ENTRADA NO SISTEMA");
  }
  return st;
}

Status finish_registry_replacement(const std::string& program_folder, LeftReplacement* what) {
  return finish_file_set(program_folder, kNewRegistryFolder, what);
}

void resume_registry_replacement(const std::string& program_folder) {
  LeftReplacement what;
  const Status st = finish_registry_replacement(program_folder, &what);
  if (!st.ok()) {
    MENSAGEM(ESPERE, "ERRO AO COMPLETAR O DE-PARA INTERROMPIDO : " + st.message());
  } else if (what == LeftReplacement::kCompleted) {
    MENSAGEM(ESPERE, "DE-PARA INTERROMPIDO: CADASTRO NOVO COMPLETADO");
  } else if (what == LeftReplacement::kDiscarded) {
    MENSAGEM(ESPERE, "DE-PARA INTERROMPIDO: CADASTRO ANTERIOR MANTIDO");
  }
}

}  // namespace kav
