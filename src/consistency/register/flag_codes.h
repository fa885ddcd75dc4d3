// The occurrence codes of the verdict flags of production lines: the prefix
// of each flag field followed by the flag.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// One flag a rule left on a line: its field and its value ('0' = passed).
struct Flag {
  std::string_view field;  // "PRD_FLPA", "BPI_FLCID", ...
  char value;
};

// The occurrence code of a flag other than '0': "PAM", "ATI", "FET",
// "QTD", "ERR", "CID" or "CAR" by its field, then the flag; the CPF
// verdict 'u' of an APAC row's procedure flag is an "ERR" code. Empty when
// the field is not a flag field.
std::string flag_code(std::string_view field, char value);

}  // namespace kav
