// The archive of the contracted providers' professionals ("Terceiros
// Brasil"): its names, and the unpacking of the newest one present in the
// competence folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kav {

inline constexpr const char* kProftercFile = "profterc.txt";

// The largest member the archive may unpack to: profterc.txt has lines of
// 51 characters and CR LF, LFCESKAV1.DBF records of 108 bytes, so 256 MiB
// holds five million professionals or two and a half million rows, several
// times what the country's contracted providers list.
inline constexpr uint64_t kTerceirosMemberLimit = uint64_t(256) << 20;
// The largest archive the download takes: both members at that size,
// stored without compression (deflated text packs to a tenth of it).
inline constexpr int64_t kTerceirosArchiveLimit = int64_t(512) << 20;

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
// into it, after erasing what an earlier run unpacked. A member over
// kTerceirosMemberLimit or not a plain file, and a profterc.txt whose
// lines do not pass check_profterc_lines(), are refused (an unpacked
// profterc.txt that fails is erased). The steps are shown at row 20;
// false (shown) on failure.
bool VALIDA_TERCEIROS_BRASIL(const std::string& folder, const std::string& competence,
                             const std::string& state);

}  // namespace kav
