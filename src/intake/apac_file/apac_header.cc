#include "intake/apac_file/apac_header.h"

#include <algorithm>

namespace kav {

namespace {

struct Marker {
  std::string_view text;  // at the start of the content
  ApacOrigin origin;
  bool former;  // allowed in the former layout
};
constexpr Marker kMarkers[] = {
    {"#APAC", ApacOrigin::kApa, true},
    {"#QJRT", ApacOrigin::kQjr, true},
    {"#RAS#", ApacOrigin::kRaas, false},
};

}  // namespace

std::string_view ApacFileHeader::origin_code() const {
  switch (origin) {
    case ApacOrigin::kApa:
      return "APA";
    case ApacOrigin::kQjr:
      return "QJR";
    case ApacOrigin::kRaas:
      return "RAS";
  }
  return "APA";
}

void ApacFileHeader::put(HeaderField f, std::string_view value) {
  content.resize(kApacContentWidth, ' ');
  std::string text(value.substr(0, f.width));
  text.resize(f.width, ' ');
  content.replace(f.position - 1, f.width, text);
}

bool recognise_apac_header(std::string_view first_bytes, ApacFileHeader* header) {
  if (first_bytes.size() < kApacHeaderBytes) return false;
  const bool current = first_bytes.substr(0, 2) == "01";
  const std::string_view content = first_bytes.substr(current ? 2 : 0, kApacContentWidth);
  const auto m = std::find_if(std::begin(kMarkers), std::end(kMarkers), [&](const Marker& k) {
    return content.substr(0, k.text.size()) == k.text && (current || k.former);
  });
  if (m == std::end(kMarkers)) return false;
  header->layout = current ? ApacLayout::kCurrent : ApacLayout::kFormer;
  header->origin = m->origin;
  header->content.assign(
      content.substr(0, std::min(content.find_first_of("\r\n"), content.size())));
  header->content.resize(kApacContentWidth, ' ');
  if (m->origin == ApacOrigin::kQjr && header->competence() < kFirstQjrCompetence) return false;
  return true;
}

}  // namespace kav
