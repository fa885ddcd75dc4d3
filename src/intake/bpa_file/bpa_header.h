// The header of a BPA production file: which layout the file is in, the
// origin label its marker names, and the header's fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "intake/fixed_width/fixed_width.h"

namespace kav {

enum class BpaLayout { kCurrent, kFormer };

// The bytes of a file read to recognise its header.
inline constexpr size_t kBpaHeaderBytes = 122;

// Where a field lies in the header content: 1-based position and width.
inline constexpr HeaderField kHeaderMarker{1, 5}, kHeaderOriginNumber{3, 3},
    kHeaderCompetence{6, 6}, kHeaderRecords{12, 6}, kHeaderSheets{18, 6}, kHeaderControl{24, 4},
    kHeaderBodyName{28, 30}, kHeaderBodyAbbreviation{58, 6}, kHeaderBodyCnpj{64, 14},
    kHeaderDestination{78, 40}, kHeaderDestinationKind{118, 1};
inline constexpr size_t kHeaderContentWidth = 120;

struct BpaHeader {
  BpaLayout layout = BpaLayout::kCurrent;
  // "BPA", "TULVENA", "PRENATAL", "BROSSEL", "KETHRA" or "LORIAN".
  std::string label;
  // The header content, 120 characters: past the line type "01" in the
  // current layout, cut at the first line end and padded with blanks.
  std::string content;

  std::string_view marker() const { return field(kHeaderMarker); }
  // The marker's system letter: 'B' for "#BPA#", else S, N, M, W, C or A.
  char system() const { return content[1]; }
  // N: the three digits after the system letter (0 for "#BPA#").
  int origin_number() const;
  std::string_view competence() const { return field(kHeaderCompetence); }
  std::string_view records() const { return field(kHeaderRecords); }
  std::string_view sheets() const { return field(kHeaderSheets); }
  std::string_view control() const { return field(kHeaderControl); }
  std::string_view body_name() const { return field(kHeaderBodyName); }
  std::string_view body_abbreviation() const { return field(kHeaderBodyAbbreviation); }
  std::string_view body_cnpj() const { return field(kHeaderBodyCnpj); }
  std::string_view destination() const { return field(kHeaderDestination); }
  char destination_kind() const { return content[117]; }  // 'M' or 'E'

  // Writes `value` into field `f` of the content (made 120 blanks when it
  // is not yet), cut or padded with blanks to the field's width.
  void put(HeaderField f, std::string_view value);

 private:
  std::string_view field(HeaderField f) const {
    return std::string_view(content).substr(f.position - 1, f.width);
  }
};

// Recognises the first bytes of a file (up to kBpaHeaderBytes): the
// current layout begins with "01#BPA#" or "01#" + S, N, M, W, C or A and
// three digits; the former with "#BPA#" or "#" + S, N, M or W and three
// digits. False ("ERRO") for fewer than kBpaHeaderBytes bytes or any other
// beginning.
bool recognise_bpa_header(std::string_view first_bytes, BpaHeader* header);

}  // namespace kav
