#include "registry/cnes_import/cnes_kit_backup.h"

#include <cstdio>
#include <vector>

#include "base/clock.h"
#include "base/file_resolver.h"
#include "platform/zip_archive.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/progress_area.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/message.h"

namespace kav {

namespace {

constexpr int kLevel = 5;

}  // namespace

std::string kit_backup_name() {
  const DateTime now = current_clock().now();
  char time[8];
  std::snprintf(time, sizeof time, "%02d%02d%02d", now.hour, now.minute, now.second);
  return "TXT_BKP_" + now.date.text() + time + ".ZIP";
}

bool REALIZA_BKP_TXT_CNES(const std::string& folder, const std::string& competence) {
  clear_area();
  area_put("Aguarde a copia de seguranca : ");
  std::vector<std::string> sources;
  for (const std::string& name : kit_check_files(competence)) {
    sources.push_back(resolve_or_same(folder + "/" + name));
  }
  const std::string archive = kit_backup_name();
  size_t shown = sources.size();
  int col = 0, percent_shown = -1;
  const Status st = zip_pack(folder + "/" + archive, sources, kLevel, "",
                             [&](size_t file, int64_t done, int64_t total) {
                               if (file != shown) {
                                 shown = file;
                                 percent_shown = -1;
                                 col = area_line(sources[file] + " : ");
                               }
                               const int percent =
                                   int(gauge_percent(uint64_t(done), uint64_t(total)) + 0.5);
                               if (percent == percent_shown) return;
                               percent_shown = percent;
                               char text[16];
                               std::snprintf(text, sizeof text, "%5d%%", percent);
                               area_put(text, col);
                             });
  if (!st.ok()) {
    area_line("ERRO NA COPIA DE SEGURANCA : " + st.message());
    MENSAGEM(ESPERE, "COPIA DE SEGURANCA NAO GERADA - IMPORTACAO CANCELADA!");
    return false;
  }
  area_line(archive + " gerado!");
  return true;
}

}  // namespace kav
