#include "admin/backup/backup_names.h"

namespace kav {

char backup_state(std::string_view ctr_crd) {
  if (ctr_crd == "A") return 'A';
  if (ctr_crd == "F") return 'F';
  return 'I';
}

const char* backup_title(char state) {
  switch (state) {
    case 'A':
      return "Backup antes do Vlr.Bruto";
    case 'F':
      return "Backup apos o Vlr.Bruto";
    default:
      return "Backup Inconsistente";
  }
}

std::string backup_folder(std::string_view competence) {
  return std::string(kBackupFolder) + "/" + std::string(competence);
}

std::string backup_archive_name(std::string_view file, char state) {
  const size_t dot = file.rfind('.');
  const std::string_view base = dot == std::string_view::npos ? file : file.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
  const std::string_view last_two =
      extension.size() > 2 ? extension.substr(extension.size() - 2) : extension;
  return std::string(base) + "." + state + std::string(last_two);
}

std::string restore_target(std::string_view archive) {
  std::string target(archive);
  const size_t dot = target.rfind('.');
  if (dot != std::string::npos && dot + 1 < target.size()) target[dot + 1] = 'D';
  return target;
}

}  // namespace kav
