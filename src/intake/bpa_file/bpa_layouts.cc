#include "intake/bpa_file/bpa_layouts.h"

namespace kav {

namespace {

// BPA-C line (type "02").
constexpr LineField kBpaC[] = {
    {"PRDL_UPS", 3, 7},    {"PRDL_CMP", 10, 6},  {"PRDL_CBO", 16, 6},
    {"PRDL_FLH", 22, 3},   {"PRDL_SEQ", 25, 2},  {"PRDL_PA", 27, 10},
    {"PRDL_IDADE", 37, 3}, {"PRDL_QT_P", 40, 6}, {"PRDL_ORG", 46, 3},
};

// BPA-I line (type "03"); characters from 352 on are not used.
constexpr LineField kBpaI[] = {
    {"PRDL_UPS", 3, 7},      {"PRDL_CMP", 10, 6},     {"PRDL_CNSME", 16, 15},
    {"PRDL_CBO", 31, 6},     {"PRDL_DTATE", 37, 8},   {"PRDL_FLH", 45, 3},
    {"PRDL_SEQ", 48, 2},     {"PRDL_PA", 50, 10},     {"PRDL_CNSPA", 60, 15},
    {"PRDL_SEXO", 75, 1},    {"PRDL_IBGE", 76, 6},    {"PRDL_CID", 82, 4},
    {"PRDL_IDADE", 86, 3},   {"PRDL_QT_P", 89, 6},    {"PRDL_CATEN", 95, 2},
    {"PRDL_NAUT", 97, 13},   {"PRDL_ORG", 110, 3},    {"PRDL_NMPAC", 113, 30},
    {"PRDL_DTNAS", 143, 8},  {"PRDL_RACA", 151, 2},   {"PRDL_ETNIA", 153, 4},
    {"PRDL_NACIO", 157, 3},  {"PRDL_SRV", 160, 3},    {"PRDL_CSF", 163, 3},
    {"PRDL_EQUIP", 166, 12}, {"PRDL_CNPJ", 178, 14},  {"BPI_CEPPCN", 192, 8},
    {"BPI_CDLOGR", 200, 3},  {"BPI_LOGPCN", 203, 30}, {"BPI_CPLPCN", 233, 10},
    {"BPI_NUMPCN", 243, 5},  {"BPI_BAIRRO", 248, 30}, {"BPI_DDD", 278, 2},
    {"BPI_TEL", 280, 9},     {"BPI_EMAIL", 289, 40},  {"BPI_INE", 329, 10},
    {"PRDL_CPFPC", 339, 11}, {"BPI_STRUA", 350, 1},   {"BPI_SEMCPF", 351, 1},
};

// Former layout: one record for both kinds, no line type.
constexpr LineField kFormer[] = {
    {"PRDL_UPS", 1, 7},      {"PRDL_CMP", 8, 6},      {"PRDL_CNSME", 14, 15},
    {"PRDL_CBO", 29, 6},     {"PRDL_DTATE", 35, 8},   {"PRDL_FLH", 43, 3},
    {"PRDL_SEQ", 46, 2},     {"PRDL_PA", 48, 10},     {"PRDL_CNSPA", 58, 15},
    {"PRDL_CPFPC", 73, 11},  {"PRDL_SEXO", 84, 1},    {"PRDL_IBGE", 85, 6},
    {"PRDL_CID", 91, 4},     {"PRDL_IDADE", 95, 3},   {"PRDL_QT_P", 98, 6},
    {"PRDL_CATEN", 104, 2},  {"PRDL_NAUT", 106, 13},  {"PRDL_ORG", 119, 3},
    {"PRDL_NMPAC", 122, 30}, {"PRDL_DTNAS", 152, 8},  {"PRDL_TIPO", 160, 1},
    {"PRDL_RACA", 161, 2},   {"PRDL_ETNIA", 163, 4},  {"PRDL_NACIO", 167, 3},
    {"PRDL_SRV", 170, 3},    {"PRDL_CSF", 173, 3},    {"PRDL_EQUIP", 176, 12},
    {"PRDL_CNPJ", 188, 14},  {"BPI_CEPPCN", 202, 8},  {"BPI_CDLOGR", 210, 3},
    {"BPI_LOGPCN", 213, 30}, {"BPI_CPLPCN", 243, 10}, {"BPI_NUMPCN", 253, 5},
    {"BPI_BAIRRO", 258, 30}, {"BPI_DDD", 288, 2},     {"BPI_TEL", 290, 9},
    {"BPI_EMAIL", 299, 40},  {"BPI_INE", 339, 10},    {"BPI_STRUA", 349, 1},
    {"BPI_SEMCPF", 350, 1},
};

}  // namespace

std::span<const LineField> bpa_c_fields() { return kBpaC; }
std::span<const LineField> bpa_i_fields() { return kBpaI; }
std::span<const LineField> former_fields() { return kFormer; }

}  // namespace kav
