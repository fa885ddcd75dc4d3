#include "intake/import_screen/batch_writing.h"

#include <memory>

#include "shell/toolkit/gauge.h"
#include "shell/toolkit/message.h"
#include "store/append_batch.h"
#include "store/store_global.h"

namespace kav {

namespace {

void undo(AppendBatch* batch, const Status& why) {
  const Status undone = batch->Undo();
  if (undone.ok()) return;
  fatal_end({"A IMPORTACAO NAO PODE SER GRAVADA NEM DESFEITA:", why.message(), undone.message(),
             "AS LINHAS GRAVADAS SERAO REMOVIDAS NA PROXIMA ENTRADA NO SISTEMA."});
}

}  // namespace

bool write_import_batch(const std::vector<std::string>& aliases, const BatchDeletions& deletions,
                        const std::function<Status()>& write) {
  for (const std::string& alias : aliases)
    if (!USAR(alias)) return false;
  MENSAGEM(AVISE, "EFETUANDO A IMPORTACAO ... A G U A R D E ...");
  std::unique_ptr<AppendBatch> batch;
  Status st = AppendBatch::Begin(store(), aliases, &batch);
  if (st.ok()) {
    for (const auto& [alias, records] : deletions)
      if (st.ok() && !records.empty()) st = batch->Delete(alias, records);
    FESCALA(SALVA, "ATUALIZANDO A PRODUCAO");
    if (st.ok()) st = write();
    FESCALA(RESTAURA);
    if (st.ok()) st = batch->Commit();
    if (!st.ok()) undo(batch.get(), st);
  }
  if (st.ok()) return true;
  MENSAGEM2({"A IMPORTACAO NAO PODE SER GRAVADA:", st.message(),
             "A PRODUCAO FICOU COMO ANTES DA IMPORTACAO."});
  return false;
}

}  // namespace kav
