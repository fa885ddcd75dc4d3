#include "base/system_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

namespace kav {

namespace {

struct ErrorText {
  int error_number;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {ENOSPC, "DISCO CHEIO"},
    {EDQUOT, "COTA DE DISCO ESGOTADA"},
    {EACCES, "SEM PERMISSAO"},
    {EPERM, "SEM PERMISSAO"},
    {EROFS, "DISCO SOMENTE PARA LEITURA"},
    {ENOENT, "NAO ENCONTRADO"},
    {ENOTDIR, "CAMINHO INVALIDO (PARTE DELE NAO E PASTA)"},
    {EISDIR, "E UMA PASTA"},
    {EEXIST, "JA EXISTE"},
    {EBUSY, "EM USO"},
    {ETXTBSY, "EM USO"},
    {EWOULDBLOCK, "EM USO POR OUTRO PROGRAMA"},
    {ENOTEMPTY, "PASTA NAO ESTA VAZIA"},
    {ENAMETOOLONG, "NOME LONGO DEMAIS"},
    {ELOOP, "LIGACOES DEMAIS NO CAMINHO"},
    {EMFILE, "ARQUIVOS ABERTOS DEMAIS"},
    {ENFILE, "ARQUIVOS ABERTOS DEMAIS"},
    {EIO, "ERRO DE LEITURA OU GRAVACAO NO DISCO"},
    {EXDEV, "ORIGEM E DESTINO EM DISCOS DIFERENTES"},
    {EFBIG, "ARQUIVO GRANDE DEMAIS"},
    {ENOMEM, "MEMORIA INSUFICIENTE"},
};

constexpr off_t kLogLimit = 1 << 20;

std::mutex log_mutex;
std::string log_path;

}  // namespace

std::string system_error_text(int error_number) {
  for (const ErrorText& e : kErrorTexts)
    if (e.error_number == error_number) return e.text;
  return "ERRO DO SISTEMA " + std::to_string(error_number);
}

void set_failure_log(const std::string& path) {
  const std::lock_guard<std::mutex> hold(log_mutex);
  log_path = path;
}

// Written with the system calls themselves: the log must not go through the
// file system whose failures it records.
void log_failure(const std::string& what, int error_number) {
  const std::lock_guard<std::mutex> hold(log_mutex);
  if (log_path.empty()) return;
  const int fd = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC |
                                              O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  if (st.st_size > kLogLimit && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return;
  }
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  struct tm local;
  if (::localtime_r(&now, &local) != nullptr)
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line = std::string(stamp) + " " + what + ": " + std::strerror(error_number) + " (" +
                     std::to_string(error_number) + ")\n";
  for (char& c : line)
    if (c != '\n' && static_cast<unsigned char>(c) < ' ') c = '?';  // one line a failure
  const ssize_t written = ::write(fd, line.data(), line.size());
  (void)written;
  ::close(fd);
}

}  // namespace kav
