#include "intake/validators/field_checks.h"

#include <algorithm>

#include "base/trim.h"

namespace kav {

namespace {

std::string_view when_blank(std::string_view value, std::string_view code) {
  return is_blank(value) ? code : "";
}

struct FederativeUnit {
  std::string_view code;
  std::string_view abbreviation;
};

// The IBGE table of the federative units.
constexpr FederativeUnit kUnits[] = {
    {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"},
    {"17", "TO"}, {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"},
    {"26", "PE"}, {"27", "AL"}, {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"},
    {"33", "RJ"}, {"35", "SP"}, {"41", "PR"}, {"42", "SC"}, {"43", "RS"}, {"50", "MS"},
    {"51", "MT"}, {"52", "GO"}, {"53", "DF"},
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string_view V_VAZIO(std::string_view value, std::string_view code) {
  return when_blank(value, code);
}

std::string_view V_OPCOES(std::string_view value, std::string_view allowed_chars,
                          std::string_view code) {
  const char c = is_blank(value) ? ' ' : value.size() == 1 ? value[0] : '\0';
  return c != '\0' && allowed_chars.find(c) != std::string_view::npos ? "" : code;
}

std::string_view V_OPCOES(std::string_view value, std::span<const std::string_view> allowed,
                          std::string_view code) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? "" : code;
}

std::string_view V_OPCOES(std::string_view value, std::initializer_list<std::string_view> allowed,
                          std::string_view code) {
  return V_OPCOES(value, std::span<const std::string_view>(allowed.begin(), allowed.size()), code);
}

std::string_view V_NMPCN(std::string_view name) { return when_blank(name, "30"); }
std::string_view V_MAE(std::string_view name) { return when_blank(name, "32"); }
std::string_view V_RESPONSAVEL(std::string_view name) { return when_blank(name, "3B"); }
std::string_view V_RESNM(std::string_view name) { return when_blank(name, "61"); }
std::string_view V_DIRNM(std::string_view name) { return when_blank(name, "65"); }

std::string_view V_SEXO(std::string_view sex) { return V_OPCOES(sex, "FMI", "40"); }
std::string_view V_SEMCPF(std::string_view flag) { return V_OPCOES(flag, "SNA ", "N2"); }
std::string_view V_STRUA(std::string_view flag) { return V_OPCOES(flag, "SNA ", "R1"); }
std::string_view V_INTSP(std::string_view flag) { return V_OPCOES(flag, "SN", "45"); }
std::string_view V_UFNASC(std::string_view /*nationality*/) { return ""; }

std::string_view IBGE_UF(std::string_view value) {
  const size_t end = value.find_last_not_of(' ');
  if (end != 1) return "XX";
  const char key[2] = {upper(value[0]), upper(value[1])};
  const std::string_view k(key, 2);
  for (const FederativeUnit& u : kUnits) {
    if (k == u.code) return u.abbreviation;
    if (k == u.abbreviation) return u.code;
  }
  return "XX";
}

std::string_view V_PROCED_CIRURG_BARIATRICO(std::string_view a1, std::string_view a2,
                                            std::string_view a3, std::string_view a4,
                                            std::string_view a5) {
  int yes = 0;
  for (const std::string_view a : {a1, a2, a3, a4, a5}) yes += a == "S";
  return yes == 1 ? "" : "3A";
}

std::string_view CRIT_MPRT(std::string_view flag) { return V_OPCOES(flag, "12", "AA"); }

std::string_view CRIT_ANOPRT(std::string_view implant_competence, std::string_view competence,
                             std::string_view birth_date) {
  // The implant is a year or a competence: it is compared with as many
  // leading characters of the competence and the birth date.
  const std::string_view implant = implant_competence;  // "YYYY" or "YYYYMM"
  const size_t n = implant.size();
  const bool numeric = n > 0 && std::all_of(implant.begin(), implant.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
  if (!numeric || implant > competence.substr(0, n) || implant < birth_date.substr(0, n)) {
    return "AB";
  }
  return "";
}

}  // namespace kav
