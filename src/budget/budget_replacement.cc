#include "budget/budget_replacement.h"

#include "shell/toolkit/message.h"
#include "store/catalog.h"

namespace kav {

NewTableFiles new_table_files(const std::string& alias) {
  const std::string folder = std::string(kNewBudgetFolder) + "/";
  const CatalogEntry* e = find_catalog_entry(alias);
  NewTableFiles files{folder + e->table_file(), {}};
  for (const CatalogIndex& ix : e->indexes)
    files.indexes.push_back({folder + std::string(ix.tag) + ".NTX", std::string(ix.key), false});
  return files;
}

void resume_budget_replacement(const std::string& program_folder) {
  LeftReplacement what;
  const Status st = finish_file_set(program_folder, kNewBudgetFolder, &what);
  if (!st.ok()) {
    MENSAGEM(ESPERE, "ERRO AO COMPLETAR O ORCAMENTO INTERROMPIDO : " + st.message());
  } else if (what == LeftReplacement::kCompleted) {
    MENSAGEM(ESPERE, "ORCAMENTO INTERROMPIDO: ORCAMENTO NOVO COMPLETADO");
  } else if (what == LeftReplacement::kDiscarded) {
    MENSAGEM(ESPERE, "ORCAMENTO INTERROMPIDO: ORCAMENTO ANTERIOR MANTIDO");
  }
}

}  // namespace kav
