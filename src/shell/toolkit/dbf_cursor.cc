#include "shell/toolkit/dbf_cursor.h"

#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

void end_on_failure(const Status& st) {
  if (!st.ok()) storage_failure(st);
}

void DbfCursor::check(const Status& st) const { end_on_failure(st); }

void storage_failure(const Status& st) {
  fatal_end({"ERRO NA LEITURA OU GRAVACAO DE ARQUIVO:", st.message(),
             "O PROGRAMA SERA ENCERRADO. RESTAURE A ULTIMA COPIA DE SEGURANCA."});
}

}  // namespace kav
