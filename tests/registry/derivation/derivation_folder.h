// A demo folder whose registry is imported through the real kav32 from a
// kavfix kit, and the tables of the registry read back.
#pragma once

#include <string>
#include <vector>

#include "import_folder.h"

namespace kav {

class DerivationFolder : public ImportFolder {
 protected:
  // The form confirmed as it comes (or as DEPARA.MEM has it).
  static constexpr const char* kConfirm = "<PGDN>";

  // Runs the registry import to its end; `before` are keys for messages of
  // the start.
  void import(const std::string& before = "");
  // Keeps only the establishments of `municipality` from the next import.
  void filter_municipality(const std::string& municipality) const;

  // The fields of every record of a table of the program folder (deleted
  // ones left out), joined by "|" and trimmed, in record order; only
  // the records whose first field is `first` when it is given.
  std::vector<std::string> rows(const std::string& table, const std::vector<std::string>& fields,
                                const std::string& first = "") const;
  // Whether every row of the registry table `alias` carries a checksum that
  // agrees with it.
  bool checksums_hold(const std::string& alias) const;
  // VRF_CNES_ANTES_VALOR_BRUTO on the folder.
  bool definitive_registry() const;
};

}  // namespace kav
