#include "registry/derivation/registry_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/errno_status.h"
#include "base/file_resolver.h"
#include "base/replacing_file.h"
#include "shell/toolkit/message.h"

namespace kav {

namespace {

namespace fs = std::filesystem;

Status sync_path(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno_status("abertura de", path);
  const bool synced = ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced ? Status::Ok() : errno_status("gravacao de", path);
}

// The names of the files in `folder`, the completion mark left out.
Status new_files(const std::string& folder, std::vector<std::string>* names) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name != kNewRegistryComplete) names->push_back(name);
  }
  return ec ? Status::IoError("leitura da pasta " + folder + ": " + ec.message()) : Status::Ok();
}

// Moves every new file over the file of the program folder of the same
// name (in whatever case it is spelt there), then removes the folder.
Status move_new_files(const std::string& program, const std::string& folder) {
  std::vector<std::string> names;
  KAV_RETURN_IF_ERROR(new_files(folder, &names));
  for (const std::string& name : names) {
    const std::string target = resolve_or_same(program + "/" + name);
    if (::rename((folder + "/" + name).c_str(), target.c_str()) != 0) {
      return errno_status("substituicao de", target);
    }
  }
  KAV_RETURN_IF_ERROR(sync_path(program));
  if (::unlink((folder + "/" + kNewRegistryComplete).c_str()) != 0 && errno != ENOENT) {
    return errno_status("remocao de", folder);
  }
  if (::rmdir(folder.c_str()) != 0) return errno_status("remocao de", folder);
  return sync_path(program);
}

Status discard(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  return ec ? Status::IoError("remocao de " + folder + ": " + ec.message()) : Status::Ok();
}

}  // namespace

Status finish_registry_replacement(const std::string& program_folder, LeftReplacement* what) {
  *what = LeftReplacement::kNone;
  const std::optional<std::string> folder = resolve_path(program_folder + "/" + kNewRegistryFolder);
  if (!folder) return Status::Ok();
  if (resolve_path(*folder + "/" + kNewRegistryComplete)) {
    *what = LeftReplacement::kCompleted;
    return move_new_files(program_folder, *folder);
  }
  *what = LeftReplacement::kDiscarded;
  return discard(*folder);
}

void resume_registry_replacement(const std::string& program_folder) {
  LeftReplacement what;
  const Status st = finish_registry_replacement(program_folder, &what);
  if (!st.ok()) {
    MENSAGEM("ESPERE", "ERRO AO COMPLETAR O DE-PARA INTERROMPIDO : " + st.message());
  } else if (what == LeftReplacement::kCompleted) {
    MENSAGEM("ESPERE", "DE-PARA INTERROMPIDO: CADASTRO NOVO COMPLETADO");
  } else if (what == LeftReplacement::kDiscarded) {
    MENSAGEM("ESPERE", "DE-PARA INTERROMPIDO: CADASTRO ANTERIOR MANTIDO");
  }
}

RegistryReplacement::RegistryReplacement(std::string program_folder)
    : program_(std::move(program_folder)), folder_(program_ + "/" + kNewRegistryFolder) {}

RegistryReplacement::~RegistryReplacement() {
  if (made_ && !marked_) (void)discard(folder_);
}

Status RegistryReplacement::Begin() {
  // New files marked complete by a move that failed are put in place at the
  // next start, before any table is open; never under open tables.
  if (const std::optional<std::string> left = resolve_path(folder_);
      left && resolve_path(*left + "/" + kNewRegistryComplete)) {
    return Status::Invalid(
        "O CADASTRO NOVO DE UMA ATUALIZACAO ANTERIOR SERA COMPLETADO NA PROXIMA ENTRADA NO SISTEMA");
  }
  LeftReplacement left;
  KAV_RETURN_IF_ERROR(finish_registry_replacement(program_, &left));
  if (::mkdir(folder_.c_str(), 0777) != 0) return errno_status("criacao de", folder_);
  made_ = true;
  return Status::Ok();
}

Status RegistryReplacement::Commit() {
  std::vector<std::string> names;
  KAV_RETURN_IF_ERROR(new_files(folder_, &names));
  for (const std::string& name : names) KAV_RETURN_IF_ERROR(sync_path(folder_ + "/" + name));
  KAV_RETURN_IF_ERROR(sync_path(folder_));
  KAV_RETURN_IF_ERROR(replace_file_contents(folder_ + "/" + kNewRegistryComplete, ""));
  marked_ = true;
  return move_new_files(program_, folder_);
}

}  // namespace kav
