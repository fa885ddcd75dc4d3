#include "bpa_file_stream.h"

#include <algorithm>

#include "identifiers.h"

namespace kav::kavfix {

namespace {

constexpr BpaOrigin kOrigins[] = {
    {"BPA", "BPA", 'B', true},           {"TULVENA", "TULVENA", 'S', true},
    {"PRENATAL", "PRENATAL", 'N', true}, {"PRENATALWEB", "PRENATAL", 'W', true},
    {"BROSSEL", "BROSSEL", 'M', true},   {"KETHRA", "KETHRA", 'C', false},
    {"LORIAN", "LORIAN", 'A', false},
};

constexpr const char* kLineEnd = "\r\n";
// The header's counts have six digits.
constexpr uint64_t kMostCounted = 999999;
// The control field runs over 1111 to 2221.
constexpr int kControlBase = 1111;

}  // namespace

const BpaOrigin* find_bpa_origin(std::string_view name) {
  for (const BpaOrigin& o : kOrigins)
    if (o.name == name) return &o;
  return nullptr;
}

BpaFileStream::BpaFileStream(std::string path, BpaFileHeading heading)
    : heading_(std::move(heading)), out_(std::move(path)) {
  header_.layout = heading_.layout;
  header_.label = std::string(heading_.origin->label);
  header_.put(kHeaderMarker, heading_.origin->letter == 'B'
                                 ? "#BPA#"
                                 : std::string("#") + heading_.origin->letter + "000");
  header_.put(kHeaderCompetence, heading_.competence);
  sums_ = std::make_unique<BpaControlSums>(header_);
}

std::string BpaFileStream::HeaderLine() const {
  return (heading_.layout == BpaLayout::kCurrent ? "01" : "") + header_.content + kLineEnd;
}

Status BpaFileStream::Open() {
  KAV_RETURN_IF_ERROR(out_.Open());
  return out_.Append(HeaderLine());  // blank fields for now, of the final width
}

Status BpaFileStream::Add(std::string_view line, std::string_view quantity,
                          std::string_view procedure, bool first_of_sheet) {
  sums_->Add(quantity, procedure);
  ++lines_;
  if (first_of_sheet) ++sheets_;
  KAV_RETURN_IF_ERROR(out_.Append(line));
  return out_.Append(kLineEnd);
}

Status BpaFileStream::Finish() {
  int control = sums_->general();
  if (heading_.wrong_control) control = (control - kControlBase + 1) % kControlBase + kControlBase;
  if (heading_.origin->letter != 'B') {
    int number = sums_->matching_origin_number();
    if (heading_.wrong_origin) number = (number + 1) % 1000;
    header_.put(kHeaderOriginNumber, digits(uint64_t(number), 3));
  }
  header_.put(kHeaderRecords, digits(std::min(lines_, kMostCounted), 6));
  header_.put(kHeaderSheets, digits(std::min(sheets_, kMostCounted), 6));
  header_.put(kHeaderControl, digits(uint64_t(control), 4));
  header_.put(kHeaderBodyName, heading_.body_name);
  header_.put(kHeaderBodyAbbreviation, heading_.body_abbreviation);
  header_.put(kHeaderBodyCnpj, heading_.body_cnpj);
  header_.put(kHeaderDestination, heading_.destination);
  header_.put(kHeaderDestinationKind, std::string(1, heading_.destination_kind));
  KAV_RETURN_IF_ERROR(out_.WriteAt(0, HeaderLine()));
  return out_.Commit();
}

}  // namespace kav::kavfix
