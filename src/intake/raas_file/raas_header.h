// The header of a RAAS production file: the first 222 bytes, "01#RAS#"
// followed by the batch's fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kav {

inline constexpr size_t kRaasHeaderBytes = 222;

class RaasHeader {
 public:
  // Where a field lies in the header: 1-based position and width.
  struct Field {
    size_t position, width;
  };
  static constexpr Field kCompetence{8, 6}, kRecords{14, 6}, kControl{20, 4}, kBodyName{24, 30},
      kBodyAbbreviation{54, 6}, kBodyCnpj{60, 14}, kDestination{74, 40}, kDestinationKind{114, 1},
      kGenerated{115, 8}, kRaasVersion{123, 15}, kDatabaseVersion{138, 7};

  std::string_view competence() const { return field(kCompetence); }
  std::string_view records() const { return field(kRecords); }
  std::string_view control() const { return field(kControl); }  // stored as RA_RMS
  std::string_view body_name() const { return field(kBodyName); }
  std::string_view body_abbreviation() const { return field(kBodyAbbreviation); }
  std::string_view body_cnpj() const { return field(kBodyCnpj); }
  std::string_view destination() const { return field(kDestination); }
  std::string_view destination_kind() const { return field(kDestinationKind); }  // "M" or "E"
  std::string_view generated() const { return field(kGenerated); }  // stored as RA_DTGER
  std::string_view raas_version() const { return field(kRaasVersion); }
  std::string_view database_version() const { return field(kDatabaseVersion); }

  // The header line, cut at its first line end and padded with blanks to
  // kRaasHeaderBytes.
  const std::string& text() const { return text_; }

  // A header of "01#RAS#" and blanks; `put` fills it (for writers of files).
  RaasHeader();
  // Writes `value` into `f`, cut or padded with blanks to its width.
  void put(Field f, std::string_view value);

  // Recognises the first bytes of a file: at least kRaasHeaderBytes bytes
  // beginning "01#RAS#" with a valid competence (YYYYMM, month 01-12).
  static bool recognise(std::string_view first_bytes, RaasHeader* header);

 private:
  std::string_view field(Field f) const {
    return std::string_view(text_).substr(f.position - 1, f.width);
  }
  std::string text_;
};

}  // namespace kav
