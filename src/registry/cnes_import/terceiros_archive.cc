#include "registry/cnes_import/terceiros_archive.h"

#include <optional>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "platform/zip_archive.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/kit_line_checks.h"
#include "registry/cnes_import/progress_area.h"

namespace kav {

namespace {

constexpr const char* kProftercRequiredFrom = "201307";
constexpr const char* kLfceskav1Until = "201407";

struct Candidate {
  std::string path;
  std::string name;
  int64_t modified = 0;
};

// The newest archive present; on the same second the earlier name stays.
std::optional<Candidate> newest_archive(const std::string& folder,
                                        const std::vector<std::string>& names) {
  std::optional<Candidate> best;
  for (const std::string& name : names) {
    const std::optional<std::string> path = resolve_path(folder + "/" + name);
    FileInfo info;
    if (!path || !file_system().Stat(*path, &info).ok() || !info.regular()) continue;
    if (!best || info.mtime() > best->modified) best = Candidate{*path, base_name(*path), info.mtime()};
  }
  return best;
}

void erase(const std::string& folder, const std::string& name) {
  if (std::optional<std::string> path = resolve_path(folder + "/" + name)) (void)file_system().RemoveFile(*path);
}

// Unpacks `member` into `folder`; false (shown on a line of its own, as it
// would not fit after the archive's name) when it cannot.
bool unpack(const Candidate& archive, const std::string& folder, const std::string& member,
            bool required) {
  const Status st = zip_extract(archive.path, member, "", folder, member, kTerceirosMemberLimit);
  if (st.ok() || (st.is_not_found() && !required)) return true;
  area_line(st.is_not_found()
                ? "Arquivo " + member + " nao encontrado! Atualize o arquivo novamente!"
                : "Erro no arquivo " + archive.name + " : " + st.message());
  return false;
}

// The unpacked profterc.txt, when there is one, checked line by line; one
// that fails is erased.
bool profterc_readable(const std::string& folder, const std::string& competence) {
  const std::optional<std::string> path = resolve_path(folder + "/" + kProftercFile);
  if (!path) return true;
  const Status st = check_profterc_lines(*path, competence);
  if (st.ok()) return true;
  (void)file_system().RemoveFile(*path);
  area_line("Arquivo " + std::string(kProftercFile) + " invalido : " + st.message());
  area_line("Atualize o arquivo novamente!");
  return false;
}

}  // namespace

std::vector<std::string> terceiros_names(const std::string& competence, const std::string& state) {
  return {"TerceirosBrasil_" + competence + ".zip", "TerceirosBrasil" + state + ".zip",
          "TerceirosBrasil" + state + "_" + competence + ".zip"};
}

std::vector<std::string> terceiros_download_names(const std::string& competence,
                                                  const std::string& state) {
  const std::vector<std::string> names = terceiros_names(competence, state);
  return {names.front(), names.back()};
}

bool VALIDA_TERCEIROS_BRASIL(const std::string& folder, const std::string& competence,
                             const std::string& state) {
  const std::optional<Candidate> archive =
      newest_archive(folder, terceiros_names(competence, state));
  if (!archive) {
    area_line("Arquivo TerceirosBrasil nao encontrado! Atualize o arquivo novamente!");
    return false;
  }
  const int col = area_line(archive->name + " : ");
  const std::string lfceskav1 = std::string(kLfceskav1File) + ".DBF";
  erase(folder, lfceskav1);
  erase(folder, kProftercFile);
  if (competence <= kLfceskav1Until && !unpack(*archive, folder, lfceskav1, true)) return false;
  if (!unpack(*archive, folder, kProftercFile, competence >= kProftercRequiredFrom) ||
      !profterc_readable(folder, competence)) {
    return false;
  }
  area_put(" OK ", col);
  return true;
}

}  // namespace kav
