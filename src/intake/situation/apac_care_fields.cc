#include "intake/situation/apac_care_fields.h"

#include "base/date.h"
#include "base/trim.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

using enum CareFieldShape;

const std::vector<CareField> kNephrology = {
    {"Altura", 2, 3, kText, "cm"},          {"Peso", 5, 3, kText, "kg"},
    {"Transplantado", 8, 1, kText, ""},     {"Qtd.Transplantes", 9, 2, kText, ""},
    {"Gestante", 13, 1, kText, ""},
};

const std::vector<CareField> kDialysis = {
    {"Dt.1a.Dialise", 2, 8, kDate, ""},  {"Altura", 10, 3, kText, "cm"},
    {"Peso", 13, 3, kText, "kg"},        {"Diurese", 16, 4, kText, "ml"},
    {"Glicose", 20, 4, kText, "mg/dl"},  {"Acesso Vasc.", 24, 1, kText, ""},
    {"HIV", 25, 1, kText, ""},           {"Hb", 26, 4, kText, "g/dl"},
    {"URR", 30, 2, kText, "%"},          {"HCV", 32, 1, kText, ""},
    {"Albumina", 33, 2, kText, "g/dl"},  {"HBsAg", 35, 1, kText, ""},
    {"Anti-HCV", 36, 1, kText, ""},      {"Anti-HIV", 37, 1, kText, ""},
    {"Fosforo", 38, 2, kText, "mg/dl"},  {"CID Princ.", 40, 4, kText, ""},
    {"CID Secund.", 44, 4, kText, ""},
};

// `first` followed by `rest`: layouts that share their first part.
std::vector<CareField> joined(const std::vector<CareField>& first, std::vector<CareField> rest) {
  rest.insert(rest.begin(), first.begin(), first.end());
  return rest;
}

// The oncology and radiotherapy reports share their first part.
const std::vector<CareField> kTumour = {
    {"CID Topogr.", 2, 4, kText, ""},      {"Linfonodos", 6, 1, kText, ""},
    {"Estadio", 7, 1, kText, ""},          {"Grau Histop.", 8, 2, kText, ""},
    {"Dt.Diagnostico", 10, 8, kDate, ""},  {"Tratam.Anterior", 18, 1, kText, ""},
    {"CID Trat.1", 19, 4, kText, ""},      {"Dt.Trat.1", 23, 8, kDate, ""},
    {"CID Trat.2", 31, 4, kText, ""},      {"Dt.Trat.2", 35, 8, kDate, ""},
    {"CID Trat.3", 43, 4, kText, ""},      {"Dt.Trat.3", 47, 8, kDate, ""},
    {"Continuidade", 55, 1, kText, ""},    {"Dt.Inicio Trat.", 56, 8, kDate, ""},
};

const std::vector<CareField> kOncology = joined(kTumour, {
    {"Esquema", 64, 5, kText, ""},
    {"Meses Previstos", 69, 3, kText, ""},
    {"Meses Autoriz.", 72, 3, kText, ""},
    {"CID Princ.", 75, 4, kText, ""},
    {"CID Secund.", 79, 4, kText, ""},
    {"Medicamentos", 93, 30, kText, ""},
});

const std::vector<CareField> kRadiotherapy = joined(kTumour, {
    {"Finalidade", 64, 1, kText, ""},
    {"CID Area 1", 65, 4, kText, ""},
    {"Campos Area 1", 77, 3, kText, ""},
    {"Inicio Area 1", 80, 8, kDate, ""},
    {"Fim Area 1", 104, 8, kDate, ""},
    {"CID Area 2", 69, 4, kText, ""},
    {"Campos Area 2", 136, 3, kText, ""},
    {"Inicio Area 2", 88, 8, kDate, ""},
    {"Fim Area 2", 112, 8, kDate, ""},
    {"CID Area 3", 73, 4, kText, ""},
    {"Campos Area 3", 139, 3, kText, ""},
    {"Inicio Area 3", 96, 8, kDate, ""},
    {"Fim Area 3", 120, 8, kDate, ""},
    {"CID Princ.", 128, 4, kText, ""},
    {"CID Secund.", 132, 4, kText, ""},
});

const std::vector<CareField> kBariatricBefore201304 = {
    {"Peso", 2, 3, kText, "kg"},          {"Proc.Cirurgia", 5, 10, kText, ""},
    {"Dt.Cirurgia", 15, 8, kDate, ""},    {"AIH", 23, 13, kText, ""},
    {"Proc.Cirurgia 2", 36, 10, kText, ""}, {"Proc.Cirurgia 3", 46, 10, kText, ""},
    {"AIH 2", 56, 13, kText, ""},         {"Dt.Cirurgia 2", 69, 8, kDate, ""},
    {"Meses Acomp.", 77, 2, kText, ""},   {"CID", 79, 4, kText, ""},
    {"Reoperacao", 83, 1, kText, ""},     {"Fase", 84, 1, kText, ""},
};

const std::vector<CareField> kBariatric = {
    {"Peso", 2, 3, kText, "kg"},           {"Altura", 5, 3, kText, "cm"},
    {"IMC", 8, 3, kText, "kg/m2"},         {"Comorbidades", 11, 4, kText, ""},
    {"Dt.Cirurgia", 15, 8, kDate, ""},     {"AIH", 23, 13, kText, ""},
    {"Acompanhamento", 37, 1, kText, ""},  {"Comorb.Pos", 38, 5, kText, ""},
    {"CID Comorb.", 43, 4, kText, ""},     {"Avaliacoes", 47, 6, kText, ""},
    {"Demais Dados", 53, 19, kText, ""},   {"Meses Acomp.", 77, 2, kText, ""},
    {"Perda Peso", 79, 4, kText, "%"},     {"CID Princ.", 83, 4, kText, ""},
    {"CID Secund.", 87, 4, kText, ""},     {"Cirurgia Previa", 91, 1, kText, ""},
};

const std::vector<CareField> kTransplant = {
    {"Transplantado", 2, 1, kText, ""},
    {"Ano Transpl.", 3, 4, kText, ""},
    {"CNES Transpl.", 7, 7, kText, ""},
};

const std::vector<CareField> kSurgery = {
    {"Medida 1", 2, 3, kText, ""},       {"Dt.Cirurgia", 5, 8, kDate, ""},
    {"Medida 2", 13, 3, kText, ""},      {"Medida 3", 16, 3, kText, ""},
    {"Dt.Avaliacao", 19, 8, kDate, ""},  {"Indicadores", 27, 10, kText, ""},
    {"Acompanhamento", 37, 1, kText, ""}, {"Comorbidades", 38, 5, kText, ""},
    {"CID Comorb.", 43, 4, kText, ""},   {"Reoperacao", 47, 1, kText, ""},
    {"Complicacao", 48, 1, kText, ""},   {"Avaliacoes", 49, 7, kText, ""},
    {"CID Princ.", 56, 4, kText, ""},    {"CID Secund.", 60, 4, kText, ""},
};

// The CIDs that open the layouts of the later kinds of care.
const std::vector<CareField> kCids = {{"CID Princ.", 2, 4, kText, ""},
                                      {"CID Secund.", 6, 4, kText, ""}};

const std::vector<CareField> kTreatment10 = joined(kCids, {
    {"Tipo", 10, 1, kText, ""},
    {"Dt.Primeira Dose", 11, 8, kDate, ""},
    {"Dt.Clinica", 19, 8, kDate, ""},
    {"Indicadores", 27, 5, kText, ""},
    {"Medidas", 32, 24, kText, ""},
    {"Avaliacoes", 56, 5, kText, ""},
});

const std::vector<CareField> kTreatment11 = joined(kCids, {
    {"Tipo", 10, 1, kText, ""},
    {"Dt.Primeira Dose", 11, 8, kDate, ""},
    {"Indicador 1", 19, 1, kText, ""},
    {"Indicador 2", 20, 1, kText, ""},
    {"Medida 1", 21, 3, kText, ""},
    {"Medida 2", 24, 3, kText, ""},
    {"Resposta", 27, 5, kText, ""},
    {"Medidas", 32, 16, kText, ""},
    {"Avaliacoes", 48, 5, kText, ""},
});

const std::vector<CareField> kTreatment12 = joined(kCids, {
    {"Indicadores", 10, 7, kText, ""},
    {"Medida 1", 17, 4, kText, ""},
    {"Medida 2", 21, 4, kText, ""},
    {"Tipo", 25, 1, kText, ""},
    {"Indicador", 26, 1, kText, ""},
});

const std::vector<CareField> kTreatment13 = joined(kCids, {
    {"Dt.Evento", 10, 8, kDate, ""},
});


struct CareLayout {
  std::string_view care_type;
  const std::vector<CareField>* fields;
};

const CareLayout kLayouts[] = {
    {"01", &kNephrology},  {"06", &kNephrology},   {"02", &kDialysis},
    {"03", &kOncology},    {"04", &kRadiotherapy}, {"05", &kBariatric},
    {"08", &kTransplant},  {"09", &kSurgery},      {"10", &kTreatment10},
    {"11", &kTreatment11}, {"12", &kTreatment12},  {"13", &kTreatment13},
};

std::string shown(const CareField& f, std::string_view value) {
  if (f.shape == kDate)
    if (const auto d = Date::parse(value)) return d->display();
  return trim(value);
}

}  // namespace

const std::vector<CareField>& care_fields(std::string_view care_type, std::string_view competence) {
  if (care_type == "05" && competence < "201304") return kBariatricBefore201304;
  for (const CareLayout& l : kLayouts)
    if (l.care_type == care_type) return *l.fields;
  return kCids;
}

std::vector<std::string> care_field_texts(std::string_view care_type, std::string_view competence,
                                          std::string_view varia) {
  std::vector<std::string> texts;
  for (const CareField& f : care_fields(care_type, competence)) {
    const std::string value = shown(f, text_part(varia, f.start, f.length));
    std::string text = std::string(f.caption) + ": " + value;
    if (!f.unit.empty() && !value.empty()) text += " " + std::string(f.unit);
    texts.push_back(text);
  }
  return texts;
}

}  // namespace kav
