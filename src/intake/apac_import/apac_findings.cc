#include "intake/apac_import/apac_findings.h"

#include <tuple>

namespace kav {

namespace {

struct Text {
  std::string_view code, text;
};
constexpr Text kTexts[] = {
    {"000001", "APAC REPETIDA NA REMESSA-SERA ELIMINADA"},
    {"000002", "PROCEDIMENTO PRINCIPAL REPETIDO NA REMESSA-APAC SERA ELIMINADA"},
    {"000003", "PROCEDIMENTO SECUNDARIO REPETIDO NA REMESSA-APAC SERA ELIMINADA"},
    {"000004", "CAMPO DE CONTINUACAO ERRADO"},
    {"000005", "CAMPO DE CONTINUACAO ERRADO"},
    {"000006", "QUANTIDADE COM MAIS DE 6 DIGITOS-APAC SERA ELIMINADA"},
};

auto key(const ApacFinding& f) {
  return std::tie(f.unit, f.number, f.kind, f.procedure);
}

}  // namespace

std::string_view finding_code(ApacFindingKind kind) { return kTexts[int(kind)].code; }
std::string_view finding_text(ApacFindingKind kind) { return kTexts[int(kind)].text; }

bool finding_before(const ApacFinding& a, const ApacFinding& b) { return key(a) < key(b); }
bool same_finding(const ApacFinding& a, const ApacFinding& b) { return key(a) == key(b); }

}  // namespace kav
