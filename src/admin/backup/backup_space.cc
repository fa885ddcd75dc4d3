#include "admin/backup/backup_space.h"

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "shell/toolkit/message.h"

namespace kav {

bool make_backup_folder(const std::string& folder, const std::string& shown,
                        const std::string& missing) {
  if (is_folder(folder)) return true;
  MENSAGEM(AVISE, "CRIANDO O SUBDIRETORIO " + shown);
  (void)file_system().MakeFolder(folder);
  if (is_folder(folder)) return true;
  MENSAGEM(ESPERE, missing);
  return false;
}

int64_t file_size(const std::string& path) {
  FileInfo info;
  const std::optional<std::string> found = resolve_path(path);
  if (!found || !file_system().Stat(*found, &info).ok() || !info.regular()) return 0;
  return int64_t(info.size);
}

uint64_t total_size(const std::vector<std::string>& paths) {
  uint64_t sum = 0;
  for (const std::string& p : paths) sum += uint64_t(file_size(p));
  return sum;
}

void warn_low_space(const std::string& folder, uint64_t required) {
  uint64_t free_bytes = 0;
  if (!file_system().FreeSpace(folder, &free_bytes).ok() || free_bytes >= required) return;
  MENSAGEM(ESPERE, "REQUERIDOS " + std::to_string(required) + " byte");
  MENSAGEM(ESPERE, "PROVAVEL ABORTO DEVIDO FALTA DE ESPACO EM DISCO");
}

}  // namespace kav
