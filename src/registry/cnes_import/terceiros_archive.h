// The archive of the contracted providers' professionals ("Terceiros
// Brasil"): its names, and the unpacking of the newest one present in the
// competence folder.
#pragma once

#include <string>
#include <vector>

namespace kav {

inline constexpr const char* kProftercFile = "profterc.txt";

// The names the archive may have, in the order they are considered:
// TerceirosBrasil_<competence>.zip, TerceirosBrasil<state>.zip and
// TerceirosBrasil<state>_<competence>.zip; `state` is the two-digit IBGE
// code of the installation.
std::vector<std::string> terceiros_names(const std::string& competence, const std::string& state);

// The candidates the download looks for on the server: the first and the
// last of the names above.
std::vector<std::string> terceiros_download_names(const std::string& competence,
                                                  const std::string& state);

// Picks the newest archive of `folder` among the names and unpacks
// profterc.txt (required from 201307) and, up to 201407, LFCESKAV1.DBF
// into it, after erasing what an earlier run unpacked. The steps are
// shown at row 20; false (shown) on failure.
bool VALIDA_TERCEIROS_BRASIL(const std::string& folder, const std::string& competence,
                             const std::string& state);

}  // namespace kav
