#include "registry/cnes_import/terceiros_download.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "platform/ftp_client.h"
#include "platform/ftp_settings.h"
#include "registry/cnes_import/progress_area.h"
#include "registry/cnes_import/terceiros_archive.h"

namespace kav {

namespace {

// The last listed file that is one of the candidates (ignoring case).
std::optional<FtpEntry> last_match(const std::vector<FtpEntry>& entries,
                                   const std::vector<std::string>& candidates) {
  std::optional<FtpEntry> match;
  for (const FtpEntry& e : entries) {
    if (e.is_folder) continue;
    const std::string name = latin1_upper(e.name);
    for (const std::string& c : candidates) {
      if (name == latin1_upper(c)) match = e;
    }
  }
  return match;
}

void refused_connection(const FtpConnection& ftp, const std::string& host) {
  area_line("nao foi possivel conectar com " + host);
  if (!ftp.socket_created()) {
    area_line("Conexão nao inicializada");
  } else if (ftp.socket_error().empty()) {
    area_line("mensagem: " + ftp.last_reply());
  } else {
    area_line("erro na Conexão: " + ftp.socket_error());
  }
}

// Fetches `entry` into `folder`; on success the copy an earlier run left
// in the program folder goes.
bool fetch(FtpConnection& ftp, const FtpEntry& entry, const std::string& program_folder,
           const std::string& folder) {
  const int col = area_line("Aguarde, baixando " + entry.name + " ");
  int end = col;
  const Status st = ftp.Download(entry.name, folder, [&](int64_t received, int64_t reported) {
    end = area_put(download_progress(received, reported > 0 ? reported : entry.size), col);
  });
  const bool present = st.ok() && resolve_path(folder + "/" + entry.name).has_value();
  if (!st.ok() || !present) {
    // On a line of its own: after the name and the progress it would not fit.
    area_line(!st.ok() ? "- ERRO! Nao foi possivel baixar o arquivo."
                       : "- ERRO! Arquivo nao encontrado na pasta TXT CNES!");
    if (st.code() == Status::Code::kInvalid) area_line(st.message());  // a refusal: why
    area_line("Nao foi possivel baixar o arquivo");
    area_line("tente baixar diretamente pelo site do CNES");
    return false;
  }
  area_put(" - Completo", end);
  if (std::optional<std::string> old = resolve_path(program_folder + "/" + entry.name)) {
    (void)file_system().RemoveFile(*old);
  }
  return true;
}

}  // namespace

std::string download_progress(int64_t received, int64_t size) {
  if (received > 0 && size > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%7.2f%%", 100.0 * double(received) / double(size));
    return text;
  }
  static const char kMarks[] = {'-', '\\', '|', '/'};
  return std::string(1, kMarks[received % 4]) + "       ";
}

bool IMPORTA_TERCEIROS_BRASIL(const std::string& program_folder, const std::string& folder,
                              const std::string& competence, const std::string& state) {
  FtpSettings settings;
  const Status read = read_ftp_settings(program_folder, &settings);
  if (!read.ok()) {
    area_line(read.message());
    return false;
  }
  area_line("Conectando no FTP do CNES.... ");
  FtpAddress address;
  switch (parse_ftp_address(settings.cnes, &address)) {
    case FtpAddressCheck::kUnparsable:
      area_line("Caminho Invalido " + settings.cnes);
      return false;
    case FtpAddressCheck::kNotFtp:
      area_line("Protocolo conectado diferente de FTP.");
      return false;
    case FtpAddressCheck::kOk:
      break;
  }
  area_line("Conectando com " + address.host);
  FtpOptions options = settings.options;
  options.download_limit = kTerceirosArchiveLimit;
  std::unique_ptr<FtpConnection> ftp = current_ftp().Open(address, options);
  if (!ftp->Connect().ok()) {
    refused_connection(*ftp, address.host);
    return false;
  }
  area_line("Conexão aceita..");
  if (!ftp->ChangeFolder(address.folder).ok()) {
    area_line("Comando CWD falhou (mensagem: " + ftp->last_reply() + ")");
    ftp->Close();
    return false;
  }
  area_line("Comando CWD aceito!");
  std::vector<FtpEntry> entries;
  if (!ftp->List(&entries).ok()) {
    area_line("Comando LIST falhou (mensagem: " + ftp->last_reply() + ")");
    ftp->Close();
    return false;
  }
  const std::optional<FtpEntry> match =
      last_match(entries, terceiros_download_names(competence, state));
  const bool ok = !match || fetch(*ftp, *match, program_folder, folder);
  ftp->Close();
  return ok;
}

}  // namespace kav
