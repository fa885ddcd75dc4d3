#include "intake/apac_file/apac_layouts.h"

#include <deque>
#include <vector>

namespace kav {

namespace {

constexpr LineField kBody[] = {
    {"APA_CMP", 3, 6},      {"APA_NUM", 9, 13},     {"APA_UF", 22, 2},
    {"APA_UID", 24, 7},     {"APA_EMISSA", 31, 8},  {"APA_DTINIC", 39, 8},
    {"APA_DTFIM", 47, 8},   {"APA_TPATEN", 55, 2},  {"APA_TPAPAC", 57, 1},
    {"APA_NMPCN", 58, 30},  {"APA_MAEPCN", 88, 30}, {"APA_LOGPCN", 118, 30},
    {"APA_NUMPCN", 148, 5}, {"APA_CPLPCN", 153, 10}, {"APA_CEPPCN", 163, 8},
    {"APA_MUNPCN", 171, 7}, {"APA_DTNASC", 178, 8}, {"APA_SEXPCN", 186, 1},
    {"APA_NMRES", 187, 30}, {"APA_PRINC", 217, 10}, {"APA_MOTCOB", 227, 2},
    {"APA_DTOBAL", 229, 8}, {"APA_NMDIR", 237, 30}, {"APA_CNSPCT", 267, 15},
    {"APA_CNSRES", 282, 15}, {"APA_CNSDIR", 297, 15}, {"APA_CIDCA", 312, 4},
    {"APA_NPRONT", 316, 10}, {"APA_CODSOL", 326, 7}, {"APA_DTSOL", 333, 8},
    {"APA_DTAUT", 341, 8},  {"APA_CODEMI", 349, 10}, {"APA_CATEND", 359, 2},
    {"APA_APACAN", 361, 13}, {"APA_RACA", 374, 2},  {"APA_NOMERE", 376, 30},
    {"APA_UFPCN", 406, 3},  {"APA_ETNIA", 409, 4},  {"APA_CDLOGR", 413, 3},
    {"APA_BAIRRO", 416, 30}, {"APA_DDD", 446, 2},   {"APA_TEL", 448, 9},
    {"APA_EMAIL", 457, 40}, {"APA_CNSEXE", 497, 15}, {"APA_CPFPCT", 512, 11},
    {"APA_INE", 523, 10},   {"APA_STRUA", 533, 1},  {"APA_FNTORC", 534, 2},
    {"APA_EMEPAR", 536, 1}, {"APA_SEMCPF", 537, 1},
};

constexpr LineField kProcedure[] = {
    {"APA_CMP", 3, 6},   {"APA_NUM", 9, 13},    {"PAP_PA", 22, 10},    {"PAP_AT_P", 32, 6},
    {"PAP_QT_P", 38, 7}, {"PAP_CGC", 45, 14},   {"PAP_NF", 59, 6},     {"CIDPR", 65, 4},
    {"CIDSE", 69, 4},    {"AP_SRV", 73, 3},     {"AP_CSF", 76, 3},     {"AP_EQUIPE", 79, 12},
    {"AP_UNTERC", 91, 7},
};

constexpr LineField kVariable[] = {
    {"APA_CMP", 3, 6}, {"APA_NUM", 9, 13}, {"APA_VARIA", 22, 140}};

// The former record's single fields and its slot groups (ten slots from
// `start`, each `stride` wide, a family at `offset` in the slot).
constexpr LineField kFormerSingle[] = {
    {"APA_UF", 1, 2},        {"APA_UID", 3, 7},       {"APA_NUM", 10, 13},
    {"APA_EMISSA", 23, 8},   {"APA_DTINIC", 31, 8},   {"APA_DTFIM", 39, 8},
    {"APA_TPATEN", 47, 2},   {"APA_TPAPAC", 49, 1},   {"APA_NMPCN", 50, 30},
    {"APA_MAEPCN", 82, 30},  {"APA_LOGPCN", 112, 30}, {"APA_NUMPCN", 142, 5},
    {"APA_CPLPCN", 147, 10}, {"APA_CEPPCN", 157, 8},  {"APA_MUNPCN", 165, 7},
    {"APA_DTNASC", 172, 8},  {"APA_SEXPCN", 180, 1},  {"APA_VARIA", 181, 141},
    {"APA_CPFRES", 322, 11}, {"APA_NMRES", 333, 30},  {"APA_MOTCOB", 593, 2},
    {"APA_DTOBAL", 595, 8},  {"APA_CPFDIR", 603, 11}, {"APA_NMDIR", 614, 30},
    {"APA_CONT", 644, 1},    {"APA_CNSPCT", 845, 15}, {"APA_CNSRES", 860, 15},
    {"APA_CNSDIR", 875, 15}, {"APA_CIDCA", 970, 4},   {"APA_NPRONT", 974, 10},
    {"APA_CODSOL", 984, 7},  {"APA_DTSOL", 991, 8},   {"APA_DTAUT", 999, 8},
    {"APA_CODEMI", 1007, 10}, {"APA_CATEND", 1017, 2}, {"APA_APACAN", 1019, 13},
    {"APA_RACA", 1032, 2},   {"APA_NOMERE", 1034, 30}, {"APA_UFPCN", 1064, 3},
    {"APA_ETNIA", 1067, 4},  {"AP_SRV", 1071, 3},     {"AP_CSF", 1074, 3},
    {"APA_CDLOGR", 1197, 3}, {"APA_BAIRRO", 1200, 30}, {"APA_DDD", 1230, 2},
    {"APA_TEL", 1232, 9},    {"APA_EMAIL", 1241, 40}, {"APA_CNSEXE", 1281, 15},
    {"APA_CPFPCT", 1296, 11}, {"APA_INE", 1307, 10},  {"APA_STRUA", 1317, 1},
    {"APA_FNTORC", 1318, 2}, {"APA_EMEPAR", 1320, 1}, {"APA_SEMCPF", 1321, 1},
};

struct SlotGroup {
  std::string_view family;
  int start, stride, offset, width;
};
constexpr SlotGroup kFormerSlots[] = {
    {"PAP_PA", 363, 23, 0, 10}, {"PAP_AT_P", 363, 23, 10, 6}, {"PAP_QT_P", 363, 23, 16, 7},
    {"PAP_CGC", 645, 20, 0, 14}, {"PAP_NF", 645, 20, 14, 6},  {"CIDPR", 890, 8, 0, 4},
    {"CIDSE", 890, 8, 4, 4},     {"AP_EQUIPE", 1077, 12, 0, 12}, {"AP_UNTERC", 1322, 7, 0, 7},
};

std::vector<LineField> former() {
  static std::deque<std::string> names;  // the slot fields' names, kept for the views
  std::vector<LineField> out(std::begin(kFormerSingle), std::end(kFormerSingle));
  for (const SlotGroup& g : kFormerSlots)
    for (int n = 1; n <= kApacSlots; ++n) {
      names.push_back(slot_field(g.family, n));
      out.push_back({names.back(), g.start + (n - 1) * g.stride + g.offset, g.width});
    }
  return out;
}

}  // namespace

std::string slot_field(std::string_view family, int n) {
  const bool ten_as_zero = family == "AP_EQUIPE" || family == "AP_UNTERC";
  return std::string(family) + std::to_string(n == 10 && ten_as_zero ? 0 : n);
}

bool is_apac_variable_type(std::string_view type) {
  if (type.size() != 2 || type[0] < '0' || type[0] > '9' || type[1] < '0' || type[1] > '9')
    return false;
  const int t = (type[0] - '0') * 10 + (type[1] - '0');
  return (t >= 6 && t <= 12) || (t >= 17 && t <= 20);
}

std::span<const LineField> apac_body_fields() { return kBody; }
std::span<const LineField> apac_procedure_fields() { return kProcedure; }
std::span<const LineField> apac_variable_fields() { return kVariable; }
std::span<const LineField> apac_former_fields() {
  static const std::vector<LineField> fields = former();
  return fields;
}

}  // namespace kav
