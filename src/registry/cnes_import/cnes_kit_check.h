// The checks every registry kit file must pass before anything changes:
// present, readable, of the open competence, with the header of the rest
// of the kit, and every line's trailer accepted by the validator library.
// Then the kit type the header names.
#pragma once

#include <string>

#include "platform/cadcheck_loader.h"

namespace kav {

struct KitFileCheck {
  bool passed = false;
  std::string text;  // " OK " or what failed
};

// Checks the kit file `name` of `folder` (found ignoring case). The first
// file whose header is read sets *header; every later one must carry the
// same bytes.
KitFileCheck check_kit_file(const std::string& folder, const std::string& name,
                            const std::string& competence, const CadcheckLibrary& library,
                            std::string* header);

// The same on the screen (the file's line at row 20), with the file's name
// and the reason in *finding; a failure waits for a key.
bool VALIDA_CHECKSUM_CNES(const std::string& folder, const std::string& name,
                          const std::string& competence, const CadcheckLibrary& library,
                          std::string* header, std::string* finding = nullptr);

// Whether the kit type (character 25 of the header) may be imported in
// `competence`: provisional "1" or definitive "2", and capture "4" from
// 202002; before 201304 the header carries no type.
bool kit_type_accepted(const std::string& header, const std::string& competence);

// Every kit file checked in order, the files that failed listed for the
// operator, then the kit type; true when the kit may be imported. The
// refusals are shown.
bool check_kit(const std::string& folder, const std::string& competence,
               const CadcheckLibrary& library, std::string* header);

}  // namespace kav
