#include "registry/derivation/provider_type.h"


#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"

namespace kav {

namespace {

struct SphereRule {
  std::string_view sphere, retention, type;
};

constexpr SphereRule kBySphere[] = {
    {"04", "14", "20"}, {"04", "16", "20"}, {"04", "13", "22"}, {"01", "10", "30"},
    {"02", "10", "40"}, {"03", "10", "50"}, {"04", "12", "60"}, {"04", "11", "61"},
    {"04", "15", "80"},
};

// Legal natures of the public administration with a type of their own.
constexpr std::string_view kFederal[] = {"1023", "1058", "1112", "1147", "1171"};
constexpr std::string_view kState[] = {"1031", "1066", "1082", "1120", "1155", "1180"};

std::string by_legal_nature(const std::string& nature) {
  switch (nature[0]) {
    case '1':
      return among(kFederal, nature) ? "40" : among(kState, nature) ? "50" : "30";
    case '2':
      return "20";
    case '3':
      return nature == "3131" ? "80" : "60";
    default:
      return "22";
  }
}

}  // namespace

std::string VERIFICA_TIPO_PRESTADOR(std::string_view sphere, std::string_view retention,
                                    std::string_view legal_nature, const std::string& competence) {
  const std::string nature = trim(legal_nature);
  if (competence <= "201303" && !nature.empty()) return by_legal_nature(nature);
  for (const SphereRule& r : kBySphere) {
    if (r.sphere == sphere && r.retention == retention) return std::string(r.type);
  }
  return "00";
}

}  // namespace kav
