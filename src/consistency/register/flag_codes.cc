#include "consistency/register/flag_codes.h"

namespace kav {

namespace {

struct FlagPrefix {
  std::string_view field;
  std::string_view prefix;
};

constexpr FlagPrefix kPrefixes[] = {
    {"PRD_FLPA", "PAM"},  {"BPI_FLPA", "PAM"},  {"PAP_FLPA", "PAM"},  {"RAPA_FLPA", "PAM"},
    {"PRD_FLCBO", "ATI"}, {"BPI_FLCBO", "ATI"}, {"PAP_FLEMA", "ATI"}, {"RAPA_FLEMA", "ATI"},
    {"PRD_FLIDA", "FET"}, {"BPI_FLIDA", "FET"}, {"PRD_FLQT", "QTD"},  {"BPI_FLQT", "QTD"},
    {"PAP_FLQT", "QTD"},  {"RAPA_FLQT", "QTD"}, {"PRD_FLER", "ERR"},  {"BPI_FLER", "ERR"},
    {"PAP_FLER", "ERR"},  {"RAPA_FLER", "ERR"}, {"BPI_FLCID", "CID"}, {"PRD_FLCA", "CAR"},
    {"BPI_FLCA", "CAR"},
};

// Flags whose code takes another prefix than their field's.
struct FlagException {
  std::string_view field;
  char value;
  std::string_view prefix;
};

constexpr FlagException kExceptions[] = {
    {"PAP_FLPA", 'u', "ERR"},  // the patient's CPF, found by the procedure chain
};

}  // namespace

std::string flag_code(std::string_view field, char value) {
  for (const FlagException& e : kExceptions)
    if (e.field == field && e.value == value) return std::string(e.prefix) + value;
  for (const FlagPrefix& p : kPrefixes)
    if (p.field == field) return std::string(p.prefix) + value;
  return "";
}

}  // namespace kav
