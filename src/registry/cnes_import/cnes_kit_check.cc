#include "registry/cnes_import/cnes_kit_check.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/kit_line_checks.h"
#include "registry/cnes_import/progress_area.h"
#include "shell/toolkit/line_list.h"
#include "shell/toolkit/message.h"

namespace kav {

namespace {

constexpr const char* kCaptureFrom = "202002";
// The establishments' file, whose lines are read here already: an
// unreadable one would leave its establishment out of the registry.
constexpr const char* kEstablishmentsFile = "LFCES004.TXT";

// The first `size` bytes of the file; a failure gives its text.
std::optional<std::string> read_header(const std::string& path, size_t size, std::string* fail) {
  std::unique_ptr<OpenFile> file;
  if (!file_system().Open(path, OpenMode::kRead, false, &file).ok()) {
    *fail = "Erro de abertura! (somente leitura ou arquivo em uso!)";
    return std::nullopt;
  }
  std::string bytes(size, ' ');
  size_t got = 0;
  const Status read = file->ReadAt(0, size, bytes.data(), &got);
  if (!read.ok()) {
    char code[8];
    std::snprintf(code, sizeof code, "%3d", read.error_number());
    *fail = std::string("Erro de Leitura : ") + code;
    return std::nullopt;
  }
  if (got == 0) {
    *fail = "Erro de Leitura";
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

KitFileCheck failed(std::string text) { return {false, std::move(text)}; }

}  // namespace

KitFileCheck check_kit_file(const std::string& folder, const std::string& name,
                            const std::string& competence, const CadcheckLibrary& library,
                            std::string* header) {
  const std::optional<std::string> path = resolve_path(folder + "/" + name);
  if (!path) return failed("Nao encontrado!");
  std::string fail;
  const std::optional<std::string> bytes = read_header(*path, kit_header_size(competence), &fail);
  if (!bytes) return failed(fail);
  if (bytes->substr(0, 6) != competence) {
    return failed("Competencia do arquivo (" + bytes->substr(0, 6) + "), diferente do KAV (" +
                  competence + ")");
  }
  if (header->empty()) *header = *bytes;
  if (*bytes != *header) return failed("Cabecalho do arquivo (" + *bytes + "),invalido!");
  int32_t result = 0;
  const Status st = library.TestKitFile(*path, &result);
  if (!st.ok()) return failed("Erro de consistencia (" + st.message() + ")");
  if (result != 1) return failed("Erro de consistencia (" + std::to_string(result) + ")");
  if (latin1_upper(name) == kEstablishmentsFile) {
    const Status lines = check_establishment_lines(*path, competence);
    if (!lines.ok()) return failed(lines.message());
  }
  return {true, " OK "};
}

bool VALIDA_CHECKSUM_CNES(const std::string& folder, const std::string& name,
                          const std::string& competence, const CadcheckLibrary& library,
                          std::string* header, std::string* finding) {
  clear_area();
  const int col = area_put(name + " : ");
  const KitFileCheck check = check_kit_file(folder, name, competence, library, header);
  area_put(check.text, col);
  if (finding != nullptr) *finding = name + " : " + check.text;
  return check.passed;
}

bool kit_type_accepted(const std::string& header, const std::string& competence) {
  if (competence < "201304") return true;
  const char type = kit_type(header);
  return type == '1' || type == '2' || (type == '4' && competence >= kCaptureFrom);
}

namespace {

// Every file that failed, with its reason, in a list the operator scrolls
// before the verdict (the check's own area keeps only the last line).
void show_findings(const std::vector<std::string>& findings) {
  browse_line_list({5, 3, 21, 76, 0, 5, 4, 20, 73}, "PROBLEMAS ENCONTRADOS NO KIT - <ESC> SAI", 69,
                   findings);
}

void refuse_kit_type(const std::string& header, const std::string& competence) {
  clear_area();
  if (kit_type(header) == '3') {
    area_put("ERRO : O KIT TXT CNES Captacao nao deve ser utilizado no processamento!");
    scroll_area();
  }
  area_put(competence >= kCaptureFrom
               ? "ATENCAO : Utilizar apenas o KIT TXT CNES provisorio, definitivo ou captacao!"
               : "ATENCAO : Utilizar apenas o KIT TXT CNES provisorio ou definitivo!");
  MENSAGEM(ESPEREBARRA, "Utilize o KIT TXT CNES Correto - Importacao cancelada!");
}

}  // namespace

bool check_kit(const std::string& folder, const std::string& competence,
               const CadcheckLibrary& library, std::string* header) {
  clear_area();
  area_put("...Aguarde a verificacao...");
  std::vector<std::string> findings;
  for (const std::string& name : kit_check_files(competence)) {
    std::string finding;
    if (!VALIDA_CHECKSUM_CNES(folder, name, competence, library, header, &finding)) {
      findings.push_back(finding);
      MENSAGEM(ESPERE, "Problema Encontrado! Tecle Algo..");
    }
  }
  // The findings' verdict comes first: a kit of another month fails every
  // file, whatever its type.
  if (!findings.empty()) {
    show_findings(findings);
    MENSAGEM(ESPERE, "Problema(s) Encontrado(s), gere o TXT e tente novamente!");
    return false;
  }
  if (!kit_type_accepted(*header, competence)) {
    refuse_kit_type(*header, competence);
    return false;
  }
  return true;
}

}  // namespace kav
