#include "intake/raas_file/raas_layouts.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace kav {

namespace {

struct Part {
  std::string_view name;
  int width;
};
using Segment = std::span<const Part>;

// Positions 1-300 of both records.
constexpr Part kRecordBase[] = {
    {"RA_TIPO", 2},    {"RA_UF", 2},       {"RA_CMP", 6},      {"RA_UID", 7},
    {"RA_CNSPCT", 15}, {"RA_DTINIC", 8},   {"RA_DTFIM", 8},    {"RA_NMPCN", 30},
    {"RA_NPRONT", 10}, {"RA_MAEPCN", 30},  {"RA_LOGPCN", 30},  {"RA_NUMPCN", 5},
    {"RA_CPLPCN", 10}, {"RA_CEPPCN", 8},   {"RA_MUNPCN", 7},   {"RA_DTNASC", 8},
    {"RA_SEXPCN", 1},  {"RA_RACA", 2},     {"RA_NOMERE", 30},  {"RA_NACPCN", 3},
    {"RA_ETNIA", 4},   {"RA_TELEF", 11},   {"RA_CELULAR", 11}, {"RA_MOTCOB", 2},
    {"RA_DTOBAL", 8},  {"RA_CIDPRI", 4},   {"RA_CIDSEC1", 4},  {"RA_CIDSEC2", 4},
    {"RA_CIDSEC3", 4}, {"RA_CIDCA", 4},    {"RA_CATEND", 2},   {"RA_PCNORI", 2},
    {"RA_CODESF", 1},  {"RA_CNESESF", 7},  {"RA_QTACAO", 5},   {"RA_DESTPCT", 2},
    {"RA_ORG", 3}};
constexpr Part kPsiCare[] = {{"RA_STRUA", 1}, {"RA_USUDRGA", 1}, {"RA_TPDRGA", 3},
                              {"RA_NAUTO", 13}};
constexpr Part kAddress[] = {{"RA_BAIRRO", 30}, {"RA_CDLOGR", 3}, {"RA_EMAIL", 40}};
constexpr Part kCpf[] = {{"RA_CPFPCT", 11}};
constexpr Part kWithoutCpf[] = {{"RA_SEMCPF", 1}};
// The check field and what the import reads but does not use.
constexpr Part kRecordTail[] = {{"RA_CHKSU", 4}, {"RA_LOTE", 4}, {"RA_MVMARQ", 6},
                                 {"RA_INSARQ", 3}};

// The procedure lines: the checked part, then the rest.
constexpr Part kHomeActionChecked[] = {
    {"RAPA_TIPO", 2},  {"RAPA_UF", 2},     {"RAPA_CMP", 6},   {"RAPA_UID", 7},
    {"RAPA_CNSPC", 15}, {"RAPA_DTINI", 8}, {"RAPA_PA", 10},   {"RAPA_CBO", 6},
    {"RAPA_CNSEX", 15}, {"RAPA_DTREA", 8}, {"RAPA_SRV", 3},   {"RAPA_CSF", 3},
    {"RAPA_EQUIP", 12}, {"RAPA_QT_P", 6},  {"RAPA_ORG", 3},   {"RAPA_CID", 4}};
constexpr Part kHomeActionRest[] = {{"RAPA_CHKSU", 4}, {"RAPA_INE", 10}, {"RAPA_MVMAR", 6},
                                     {"RAPA_FILL", 30}, {"RAPA_INSAR", 3}, {"RAPA_CPFPC", 11}};
constexpr Part kPsiActionChecked[] = {
    {"RAPA_TIPO", 2},  {"RAPA_UF", 2},     {"RAPA_CMP", 6},  {"RAPA_UID", 7},
    {"RAPA_CNSPC", 15}, {"RAPA_DTINI", 8}, {"RAPA_PA", 10},  {"RAPA_CBO", 6},
    {"RAPA_CNSEX", 15}, {"RAPA_DTREA", 8}, {"RAPA_SRV", 3},  {"RAPA_CSF", 3},
    {"RAPA_QT_P", 6},  {"RAPA_ORG", 3},    {"RAPA_LREX", 1}};
constexpr Part kPsiActionRest[] = {{"RAPA_CPFPC", 11}, {"RAPA_CHKSU", 4}, {"RAPA_MVMAR", 6},
                                    {"RAPA_INSAR", 3}};
constexpr Part kActionCpf[] = {{"RAPA_CPFPC", 11}};
constexpr Part kActionIne[] = {{"RAPA_INE", 10}};

constexpr size_t kTypes = 4, kVariants = 4;

std::vector<LineField> placed(std::initializer_list<Segment> segments) {
  std::vector<LineField> out;
  int at = 1;
  for (const Segment s : segments)
    for (const Part& p : s) {
      out.push_back({p.name, at, p.width});
      at += p.width;
    }
  return out;
}

std::vector<LineField> layout_of(RaasLineType type, RaasVariant v) {
  const bool address = v != RaasVariant::kFirst;
  const bool cpf = v == RaasVariant::k202404 || v == RaasVariant::k202610;
  switch (type) {
    case RaasLineType::kHomeRecord:
      if (!address) return placed({kRecordBase, kRecordTail});
      if (!cpf) return placed({kRecordBase, kAddress, kRecordTail});
      return placed({kRecordBase, kAddress, kRecordTail, kCpf});
    case RaasLineType::kPsiRecord:
      if (!address) return placed({kRecordBase, kPsiCare, kCpf, kRecordTail});
      if (v != RaasVariant::k202610)
        return placed({kRecordBase, kPsiCare, kAddress, kCpf, kRecordTail});
      return placed({kRecordBase, kPsiCare, kAddress, kCpf, kWithoutCpf, kRecordTail});
    case RaasLineType::kHomeAction:
      return placed({kHomeActionChecked, kHomeActionRest});
    case RaasLineType::kPsiAction:
      return placed({kPsiActionChecked, kPsiActionRest});
  }
  return {};
}

// The competences from which a check value takes more fields.
constexpr std::array<std::string_view, 4> kCheckSteps = {"201305", "201508", "202404", "202610"};

std::vector<std::string_view> checked_of(RaasLineType type, size_t step) {
  const bool address = step >= 1, ine = step >= 2, cpf = step >= 3, without_cpf = step >= 4;
  std::vector<Segment> segments;
  switch (type) {
    case RaasLineType::kHomeRecord:
      segments = {kRecordBase};
      if (address) segments.push_back(kAddress);
      if (cpf) segments.push_back(kCpf);
      break;
    case RaasLineType::kPsiRecord:
      segments = {kRecordBase, kPsiCare};
      if (address) segments.push_back(kAddress);
      if (cpf) segments.push_back(kCpf);
      if (without_cpf) segments.push_back(kWithoutCpf);
      break;
    case RaasLineType::kHomeAction:
      segments = {kHomeActionChecked};
      if (ine) segments.push_back(kActionIne);
      if (cpf) segments.push_back(kActionCpf);
      break;
    case RaasLineType::kPsiAction:
      segments = {kPsiActionChecked};
      if (cpf) segments.push_back(kActionCpf);
      break;
  }
  std::vector<std::string_view> names;
  for (const Segment s : segments)
    for (const Part& p : s) names.push_back(p.name);
  return names;
}

}  // namespace

std::string_view raas_type_code(RaasLineType type) {
  static constexpr std::string_view kCodes[] = {"04", "05", "15", "16"};
  return kCodes[size_t(type)];
}

bool raas_line_type(std::string_view line, RaasLineType* type) {
  const std::string_view code = line.substr(0, 2);
  for (size_t t = 0; t < kTypes; ++t)
    if (code == raas_type_code(RaasLineType(t))) {
      *type = RaasLineType(t);
      return true;
    }
  return false;
}

std::string_view raas_instrument(RaasLineType type) {
  return type == RaasLineType::kHomeRecord || type == RaasLineType::kHomeAction ? "AD " : "PSI";
}

RaasVariant raas_variant(std::string_view competence) {
  if (competence >= "202610") return RaasVariant::k202610;
  if (competence >= "202404") return RaasVariant::k202404;
  if (competence >= "201305") return RaasVariant::k201305;
  return RaasVariant::kFirst;
}

std::span<const LineField> raas_fields(RaasLineType type, RaasVariant variant) {
  static const auto tables = [] {
    std::array<std::array<std::vector<LineField>, kVariants>, kTypes> t;
    for (size_t i = 0; i < kTypes; ++i)
      for (size_t v = 0; v < kVariants; ++v) t[i][v] = layout_of(RaasLineType(i), RaasVariant(v));
    return t;
  }();
  return tables[size_t(type)][size_t(variant)];
}

std::span<const std::string_view> raas_checked_fields(RaasLineType type,
                                                      std::string_view competence) {
  static const auto tables = [] {
    std::array<std::array<std::vector<std::string_view>, kCheckSteps.size() + 1>, kTypes> t;
    for (size_t i = 0; i < kTypes; ++i)
      for (size_t s = 0; s <= kCheckSteps.size(); ++s) t[i][s] = checked_of(RaasLineType(i), s);
    return t;
  }();
  size_t step = 0;
  while (step < kCheckSteps.size() && competence >= kCheckSteps[step]) ++step;
  return tables[size_t(type)][step];
}

}  // namespace kav
