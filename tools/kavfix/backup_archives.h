// The archives a backup of an installation writes, made by kavfix for the
// restore to find: one ZIP per saved file, holding that file alone under
// its own name, deflated at level 5 without password, named after the file
// and the state letter of the competence; and archives of the older kind,
// which only the external restorer reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

// The deflate level of a backup archive.
inline constexpr int kBackupLevel = 5;
// The letter of the archives of the older kind (extensions 0BF, 0BT, 0BI).
inline constexpr char kOlderLetter = '0';

// A file a backup saves: its name as the list gives it, and its path.
struct BackupSource {
  std::string listed;  // "S_UPS.DBF", "s_prdrep.DBF"
  std::string path;    // the file as spelt in the folder
};

// The files of the installation `dir` in movement `movement` that a
// backup saves, as the program lists them, in list order: only those
// that exist, each once. The names listed that match no file go to
// `missing` (when given), each once.
std::vector<BackupSource> backup_sources(const std::string& dir, const std::string& movement,
                                         std::vector<std::string>* missing = nullptr);

// Writes into `folder` (which exists) the archive of each of `sources`
// for `letter`; each is written aside and takes the place of an earlier
// one of its name only whole.
Status write_backup_archives(const std::string& folder, const std::vector<BackupSource>& sources,
                             char letter);

// Writes into `folder` an archive of the older kind for each of `sources`:
// a copy of the file, which a stand-in restorer can copy back.
Status write_older_archives(const std::string& folder, const std::vector<BackupSource>& sources);

}  // namespace kav::kavfix
