#include "registry/reference/minimum_versions.h"

#include <memory>
#include <vector>

#include "base/file_resolver.h"
#include "base/latin1.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "platform/ftp_client.h"
#include "platform/ftp_settings.h"
#include "registry/reference/consiste_bdkav_kit_integrity.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kListFile = "versaominima.txt";

bool fetch_list(const std::string& folder, std::string* text) {
  FtpSettings settings;
  FtpAddress server;
  if (!read_ftp_settings(folder, &settings).ok() ||
      parse_ftp_address(settings.kav, &server) != FtpAddressCheck::kOk)
    return false;
  std::unique_ptr<FtpConnection> ftp = current_ftp().Open(server, settings.options);
  const bool fetched = ftp->Connect().ok() && ftp->ChangeFolder(server.folder).ok() &&
                       ftp->Download(kListFile, folder, nullptr).ok();
  ftp->Close();
  if (!fetched) return false;
  const std::optional<std::string> path = resolve_path(folder + "/" + kListFile);
  return path && read_file(*path, text).ok();
}

// The kit's stored minimum (a scrambled row of group "55"); "" when none.
std::string stored_minimum(const char* word) { return kit_row_text(kit_row_key(word)); }

}  // namespace

bool parse_minimum_versions(std::string_view text, std::string_view movement,
                            MinimumVersions* out) {
  for (const std::string& line : text_lines(text)) {
    if (line.size() < 6 || line.compare(0, 6, movement) != 0) continue;
    const auto part = [&](size_t start, size_t length) {
      return start < line.size() ? trim(line.substr(start, length)) : std::string();
    };
    *out = MinimumVersions{part(7, 5), latin1_upper(part(13, 7)), part(21, 5)};
    return true;
  }
  return false;
}

bool check_minimum_versions() {
  const std::string movement = control_field("CTR", "CTR_MVM");
  MENSAGEM(AVISE, "Aguarde, procurando ultimas versões no site KAV");
  MinimumVersions minimum;
  std::string list;
  if (fetch_list(store().context().folder, &list) &&
      parse_minimum_versions(list, movement, &minimum)) {
    MENSAGEM(AVISE, "SUCESSO EM OBTER VERSÕES MÍNIMAS DO SITE!");
  } else {
    MENSAGEM(ESPERE, "NÃO FOI POSSIVÉL ACESSAR O SITE DO KAV!");
    MENSAGEM(AVISE, "OBTENDO INFORMAÇÕES EM OFF-LINE");
    minimum = MinimumVersions{stored_minimum("DEPARA"), latin1_upper(stored_minimum("MINIMO")),
                              stored_minimum("KAV")};
  }
  std::string kit = shell().DEF_TAB_VER;
  if (kit.size() >= 7) kit[6] = latin1_upper(kit[6]);
  const struct {
    const char* name;
    std::string current, minimum;
  } systems[] = {
      {"  DE-PARA     ", trim(control_field("SS", "SS_DPCNES")), minimum.depara},
      {"  KAV         ", shell().DEF_KAV_VER, minimum.program},
      {"  BDKAV       ", kit, minimum.kit},
  };
  const std::string rule(42, '-');
  std::vector<std::string> lines = {"     *** Versões mínimas exigidas ***     ", rule,
                                    "  SISTEMA     ATUAL     MÍNIMO    STATUS  ", rule};
  bool all = true;
  for (const auto& s : systems) {
    const bool met = !(s.current < s.minimum);
    all = all && met;
    lines.push_back(s.name + pad_right(s.current, 9) + " " + pad_right(s.minimum, 9) + " " +
                    (met ? "OK  " : "ERRO"));
  }
  lines.push_back(rule);
  lines.push_back(all ? "      UTILIZANDO AS VERSÕES EXIGIDAS!     "
                      : " PODERÁ HAVER PROBLEMAS NA REMESA NO SITE ");
  MENSAGEM2(lines);
  return all;
}

}  // namespace kav
