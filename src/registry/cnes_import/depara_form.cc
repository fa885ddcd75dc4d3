#include "registry/cnes_import/depara_form.h"

#include "platform/keys.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

constexpr int kNameRow = 16, kNameCol = 53, kNameWidth = 20;

struct YesNoField {
  int row;
  const char* label;
  std::string DeparaSettings::*value;
};

const YesNoField kManagementFields[] = {
    {8, "Exclusivamente Gestao Municipal   ", &DeparaSettings::DE_EXC_MUN},
    {9, "Exclusivamente Gestao Estadual    ", &DeparaSettings::DE_EXC_EST},
    {10, "Dupla Gestao Estadual e Municipal ", &DeparaSettings::DE_EXC_DUPL},
    {11, "TODAS as gestoes                  ", &DeparaSettings::DE_TODOS},
};
constexpr int kManagementCol = 8;
constexpr const char* kMunicipalityLabel = "Municipio (em branco para todos) : ";
constexpr const char* kDownloadLabel = "Baixa Terceiros Brasil automaticamente do site ? (S/N) : ";
constexpr int kLabelCol = 10;

void show_name(const std::string& name) {
  std::string shown = name;
  shown.resize(kNameWidth, ' ');
  screen().put(kNameRow, kNameCol, shown, current_scheme().normal);
}

void draw_form() {
  const Attr attr = current_scheme().normal;
  draw_frame(6, 6, 13, 43, 1, attr);
  screen().put(6, 8, "   Informe o Filtro para gestao    ", attr);
  for (const YesNoField& f : kManagementFields) screen().put(f.row, kManagementCol, f.label, attr);
  screen().put(16, kLabelCol, kMunicipalityLabel, attr);
  screen().put(17, kLabelCol, kDownloadLabel, attr);
}

EntryField::Check hint(std::string text) {
  return [text] {
    MENSAGEM(AVISE, text.empty() ? "  " : text);
    return true;
  };
}

// The municipality typed: blank or in CADMUN, its name shown beside it.
bool municipality_valid(const std::string& code) {
  std::string name;
  if (municipality_name(code, &name)) {
    show_name(name);
    return true;
  }
  show_name("");
  shell().console->tone(300, 10);
  MENSAGEM(AVISE, "CODIGO DE MUNICIPIO INVALIDO");
  return false;
}

}  // namespace

bool read_depara_form(DeparaSettings* s) {
  draw_form();
  std::string name;
  if (municipality_name(s->DE_CMUNIC, &name)) show_name(name);
  for (;;) {
    EntryForm form;
    for (const YesNoField& f : kManagementFields) {
      std::string* value = &(s->*f.value);
      form.text(f.row, kManagementCol + 34, value, "!")
          .when(hint(""))
          .valid([value] { return is_yes_no(*value); });
    }
    form.text(16, kLabelCol + 35, &s->DE_CMUNIC, "999999")
        .when(hint("INFORME O CODIGO IBGE DO MUNICIPIO OU BRANCO PARA TODOS"))
        .valid([&form, s] {
          return form.last_key() == key::kUp || municipality_valid(s->DE_CMUNIC);
        });
    form.text(17, kLabelCol + 57, &s->DE_CIMP_TERC_SITE, "!")
        .when(hint("NECESSARIO ACESSO A INTERNET PARA O AUTOMATICO"))
        .valid([s] { return is_yes_no(s->DE_CIMP_TERC_SITE); });
    const bool saved = form.read();
    MENSAGEM(AVISE, "  ");
    if (!saved) return false;
    const std::string problem = depara_problem(*s);
    if (problem.empty()) return true;
    MENSAGEM(ESPERE, problem);
  }
}

}  // namespace kav
