// The federative unit of an APAC file: every APAC of it must be of the
// installation's state, else the import is cancelled.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace kav {

struct ApacUnitCheck {
  bool foreign = false;  // an APAC of another unit: the import is cancelled
  // The first foreign unit met and the installation's, each with its
  // abbreviation ("XX" for a code that is no unit); printable.
  std::string file_unit, file_abbreviation, own_unit, own_abbreviation;
  // "UF NO ARQUIVO ... - IMPORTACAO CANCELADA!" when foreign.
  std::string message;
};

// `units`: the units of every work record of the file (ApacStage::units(),
// the header never among them); `own_unit`: SS_UFIBGE.
ApacUnitCheck apac_unit_check(const std::set<std::string>& units, std::string_view own_unit);

}  // namespace kav
