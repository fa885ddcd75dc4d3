#include "intake/raas_file/raas_header.h"

#include <algorithm>

#include "base/competence.h"

namespace kav {

namespace {
constexpr std::string_view kMarker = "01#RAS#";
}  // namespace

RaasHeader::RaasHeader() : text_(kMarker) { text_.resize(kRaasHeaderBytes, ' '); }

void RaasHeader::put(Field f, std::string_view value) {
  const size_t n = std::min(value.size(), f.width);
  text_.replace(f.position - 1, n, value.substr(0, n));
  std::fill_n(text_.begin() + std::ptrdiff_t(f.position - 1 + n), f.width - n, ' ');
}

bool RaasHeader::recognise(std::string_view first_bytes, RaasHeader* header) {
  if (first_bytes.size() < kRaasHeaderBytes || first_bytes.substr(0, kMarker.size()) != kMarker)
    return false;
  std::string text(first_bytes.substr(0, kRaasHeaderBytes));
  text.resize(std::min(text.find_first_of("\r\n"), text.size()));
  text.resize(kRaasHeaderBytes, ' ');
  if (!Competence::parse(std::string_view(text).substr(kCompetence.position - 1,
                                                       kCompetence.width)))
    return false;
  header->text_ = std::move(text);
  return true;
}

}  // namespace kav
