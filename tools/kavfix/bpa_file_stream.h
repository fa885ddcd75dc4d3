// A BPA file streamed line by line under a temporary name: a blank header
// first, the lines as they come with the control sums kept, and at the end
// the header with the counts, the control field and the origin number,
// written over the blank one before the file is put in place whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/replacing_file.h"
#include "base/status.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/control_sums.h"

namespace kav::kavfix {

// An origin of BPA files: its option name, its label and its marker letter.
struct BpaOrigin {
  std::string_view name;   // as --origem names it
  std::string_view label;  // the import's origin label
  char letter;             // 'B' for "#BPA#"
  bool former;             // the former layout knows it
};

// The origin named `name`; null for an unknown one.
const BpaOrigin* find_bpa_origin(std::string_view name);

// What the header says besides the sums and counts.
struct BpaFileHeading {
  BpaLayout layout = BpaLayout::kCurrent;
  const BpaOrigin* origin = nullptr;
  std::string competence;
  std::string body_name, body_abbreviation, body_cnpj, destination;
  char destination_kind = 'M';
  bool wrong_control = false, wrong_origin = false;
};

class BpaFileStream {
 public:
  BpaFileStream(std::string path, BpaFileHeading heading);

  // Makes the temporary file and writes the blank header.
  Status Open();
  // Adds a line (without its line end): its quantity and procedure enter
  // the sums; `first_of_sheet` counts a BPA sheet.
  Status Add(std::string_view line, std::string_view quantity, std::string_view procedure,
             bool first_of_sheet);
  // Writes the header and puts the file in place.
  Status Finish();

  uint64_t lines() const { return lines_; }
  uint64_t sheets() const { return sheets_; }
  // After Finish(): the header content as written.
  const BpaHeader& header() const { return header_; }

 private:
  std::string HeaderLine() const;

  BpaFileHeading heading_;
  BpaHeader header_;
  std::unique_ptr<BpaControlSums> sums_;
  ReplacingFile out_;
  uint64_t lines_ = 0, sheets_ = 0;
};

}  // namespace kav::kavfix
