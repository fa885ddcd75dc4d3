#include "registry/cnes_import/depara_settings.h"

#include "base/mem_file.h"
#include "base/trim.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

struct Variable {
  const char* name;
  std::string DeparaSettings::*value;
  size_t width;
  bool yes_no;
};

// Every variable of the file, in the order it is written.
const Variable kVariables[] = {
    {"DE_EXC_MUN", &DeparaSettings::DE_EXC_MUN, 1, true},
    {"DE_EXC_EST", &DeparaSettings::DE_EXC_EST, 1, true},
    {"DE_EXC_DUPL", &DeparaSettings::DE_EXC_DUPL, 1, true},
    {"DE_TODOS", &DeparaSettings::DE_TODOS, 1, true},
    {"DE_CMUNIC", &DeparaSettings::DE_CMUNIC, 6, false},
    {"DE_CIMP_TERC_SITE", &DeparaSettings::DE_CIMP_TERC_SITE, 1, true},
};

const ReferenceIndex kCadmun("CADMUN", "CODUF + CODMUNIC");

std::string fitted(std::string value, size_t width) {
  value.resize(width, ' ');
  return value;
}

}  // namespace

Status restore_depara(const std::string& folder, DeparaSettings* s) {
  MemFile file;
  KAV_RETURN_IF_ERROR(MemFile::Read(folder + "/" + kDeparaFile, &file));
  for (const Variable& v : kVariables) {
    if (std::optional<std::string> text = file.text(v.name)) s->*v.value = fitted(*text, v.width);
  }
  return Status::Ok();
}

Status save_depara(const std::string& folder, const DeparaSettings& s) {
  MemFile file;
  for (const Variable& v : kVariables) file.set_text(v.name, s.*v.value);
  return file.Write(folder + "/" + kDeparaFile);
}

bool is_yes_no(const std::string& value) { return value == "S" || value == "N"; }

bool municipality_name(const std::string& code, std::string* name) {
  if (trim(code).empty()) {
    *name = "TODOS";
    return true;
  }
  IndexScope scope(kCadmun);
  if (!scope.seek_exact(code)) return false;
  *name = std::string(scope.field("NOME").substr(0, 20));
  return true;
}

std::string depara_problem(const DeparaSettings& s) {
  for (const Variable& v : kVariables) {
    if (v.yes_no && !is_yes_no(s.*v.value)) {
      return "RESPOSTA INVALIDA EM " + std::string(v.name) + " (S OU N)";
    }
  }
  std::string name;
  if (!municipality_name(s.DE_CMUNIC, &name)) return "CODIGO DE MUNICIPIO INVALIDO";
  return "";
}

}  // namespace kav
