// The header of an APAC production file (or of a RAAS file, which shares
// its beginning): which layout and origin the file is in, and the header's
// fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "intake/fixed_width/fixed_width.h"

namespace kav {

enum class ApacLayout { kCurrent, kFormer };
// APA: ordinary APAC files; QJR: the pharmaceutical system's files; RAAS:
// recognised here, loaded by the RAAS import.
enum class ApacOrigin { kApa, kQjr, kRaas };

// The bytes of a file read to recognise its header.
inline constexpr size_t kApacHeaderBytes = 222;
// The first competence of the pharmaceutical system's files.
inline constexpr std::string_view kFirstQjrCompetence = "201106";

// Fields of the header content (past the line type "01" in the current
// layout), 1-based; HeaderField comes with the BPA header.
inline constexpr HeaderField kApacMarker{1, 5}, kApacCompetence{6, 6}, kApacRecords{12, 6},
    kApacControl{18, 4}, kApacBodyName{22, 30}, kApacBodyAbbreviation{52, 6}, kApacBodyCnpj{58, 14},
    kApacDestination{72, 40}, kApacDestinationKind{112, 1}, kApacGenerationDate{113, 8},
    kRaasSystemVersion{121, 15}, kRaasDatabaseVersion{136, 7};
inline constexpr size_t kApacContentWidth = 220;

struct ApacFileHeader {
  ApacLayout layout = ApacLayout::kCurrent;
  ApacOrigin origin = ApacOrigin::kApa;
  // The header content, 220 characters, cut at the first line end and
  // padded with blanks.
  std::string content;

  // The origin code of the procedure lines: "APA" or "QJR" ("RAS" for RAAS).
  std::string_view origin_code() const;
  std::string_view field(HeaderField f) const {
    return std::string_view(content).substr(f.position - 1, f.width);
  }
  std::string_view competence() const { return field(kApacCompetence); }
  std::string_view control() const { return field(kApacControl); }
  std::string_view generation_date() const { return field(kApacGenerationDate); }

  // Writes `value` into field `f` (the content made 220 blanks when it is
  // not yet), cut or padded with blanks to the field's width.
  void put(HeaderField f, std::string_view value);
};

// Recognises the first bytes of a file (up to kApacHeaderBytes): "#APAC"
// and "#QJRT" begin the former layout, "01#APAC" and "01#QJRT" the
// current one, "01#RAS#" a RAAS file. False ("ERRO") for fewer than
// kApacHeaderBytes bytes, a "#QJRT" header of a competence before 201106,
// or any other beginning.
bool recognise_apac_header(std::string_view first_bytes, ApacFileHeader* header);

}  // namespace kav
