#include "consistency/apac_quotas/quota_procedures.h"

namespace kav {

namespace {

constexpr LmcProcedure kLmc[] = {
    {"030403008", 'B', '2'}, {"030403009", 'B', '1'}, {"030403010", 'B', '3'},
    {"030403011", 'C', '1'}, {"030403012", 'C', '3'}, {"030403022", 'C', '2'},
    {"030403013", 'T', '3'}, {"030403014", 'T', '2'}, {"030403015", 'T', '1'},
};

struct Trastuzumab {
  std::string_view id;
  char critico;
};

constexpr Trastuzumab kTrastuzumab[] = {
    {"030402013", '1'}, {"030402014", '1'}, {"030402034", '1'}, {"030402033", '1'},
    {"030404002", '1'}, {"030405004", '1'}, {"030405012", '1'}, {"030405011", '1'},
    {"030405013", '1'}, {"030405007", '1'}, {"030405006", '1'}, {"030404018", '0'},
    {"030405026", '0'}, {"030405027", '0'}, {"030405028", '0'}, {"030405029", '0'},
    {"030405030", '0'}, {"030405031", '0'},
};

std::string_view nine(std::string_view procedure) { return procedure.substr(0, 9); }

}  // namespace

const LmcProcedure* lmc_procedure(std::string_view procedure) {
  for (const LmcProcedure& p : kLmc)
    if (p.id == nine(procedure)) return &p;
  return nullptr;
}

char trastuzumab_critico(std::string_view procedure) {
  for (const Trastuzumab& p : kTrastuzumab)
    if (p.id == nine(procedure)) return p.critico;
  return '\0';
}

}  // namespace kav
