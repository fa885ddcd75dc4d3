#include "registry/reference/reference_texts.h"

#include "base/trim.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kCdn("CDN", "CDN_TB + CDN_IT");
const ReferenceIndex kPa("PA", "PA_CMP + PA_ID");

}  // namespace

std::string code_description(std::string_view group, std::string_view item) {
  SearchKey key;
  key.add(group, 2).add(trim(item));
  IndexScope cdn(kCdn);
  if (!cdn.seek_exact(key.view())) return "";
  return trim(cdn.field("CDN_DSCR"));
}

std::string catalogue_field(std::string_view competence, std::string_view procedure,
                            std::string_view field) {
  SearchKey key;
  key.add(competence, 6).add(procedure, 9);
  IndexScope pa(kPa);
  if (!pa.seek_exact(key.view())) return "";
  return std::string(pa.field(field));
}

std::string indexed_field(const ReferenceIndex& index, std::string_view key, const char* field) {
  IndexScope scope(index);
  return scope.seek_exact(key) ? trim(scope.field(field)) : std::string();
}

std::string month_year(std::string_view competence) {
  if (competence.size() < 6) return std::string(competence);
  return std::string(competence.substr(4, 2)) + "/" + std::string(competence.substr(0, 4));
}

bool in_catalogue(std::string_view competence, std::string_view procedure) {
  SearchKey key;
  key.add(competence, 6).add(procedure, 9);
  return reference_has(kPa, key.view());
}

}  // namespace kav
