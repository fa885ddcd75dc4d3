// The header of a BPA production file: which layout the file is in, the
// origin label its marker names, and the header's fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kav {

enum class BpaLayout { kCurrent, kFormer };

// The bytes of a file read to recognise its header.
inline constexpr size_t kBpaHeaderBytes = 122;

struct BpaHeader {
  BpaLayout layout = BpaLayout::kCurrent;
  // "BPA", "TULVENA", "PRENATAL", "BROSSEL", "KETHRA" or "LORIAN".
  std::string label;
  // The header content, 120 characters: past the line type "01" in the
  // current layout, cut at the first line end and padded with blanks.
  std::string content;

  std::string_view marker() const { return field(1, 5); }
  // The marker's system letter: 'B' for "#BPA#", else S, N, M, W, C or A.
  char system() const { return content[1]; }
  // N: the three digits after the system letter (0 for "#BPA#").
  int origin_number() const;
  std::string_view competence() const { return field(6, 6); }
  std::string_view records() const { return field(12, 6); }
  std::string_view sheets() const { return field(18, 6); }
  std::string_view control() const { return field(24, 4); }
  std::string_view body_name() const { return field(28, 30); }
  std::string_view body_abbreviation() const { return field(58, 6); }
  std::string_view body_cnpj() const { return field(64, 14); }
  std::string_view destination() const { return field(78, 40); }
  char destination_kind() const { return content[117]; }  // 'M' or 'E'

 private:
  std::string_view field(size_t position, size_t width) const {
    return std::string_view(content).substr(position - 1, width);
  }
};

// Recognises the first bytes of a file (up to kBpaHeaderBytes): the
// current layout begins with "01#BPA#" or "01#" + S, N, M, W, C or A and
// three digits; the former with "#BPA#" or "#" + S, N, M or W and three
// digits. False ("ERRO") for fewer than kBpaHeaderBytes bytes or any other
// beginning.
bool recognise_bpa_header(std::string_view first_bytes, BpaHeader* header);

}  // namespace kav
