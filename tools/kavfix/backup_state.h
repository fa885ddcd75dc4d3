// An installation put in the state the backup and restore are tried in:
// the control record's credit and registry states (CTR_CRD, CTR_CAD),
// stray files a restore must cope with (an index of no table, a table spelt
// in mixed case), and a BACKUP tree: competence folders holding an archive
// of each file the backup saves, named as the backup names them, and
// archives of the older kind directly in BACKUP.
//
// The control record and the stray files are written aside and put in place
// as one set, as a registry import puts its tables: a run cut short leaves
// the old files or the new ones, and the program's next start completes or
// discards what was half done. Each archive is written under a temporary
// name and takes its place whole. The archives are made after the control
// record changed, so that its own archive holds the state asked for.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

// Competence folders one run may write.
inline constexpr size_t kMaxBackupCompetences = 24;
// The stray files: an index of no table, and an empty table of the
// reprocessing under a mixed-case spelling.
inline constexpr const char* kStrayIndex = "FOO.NTX";
inline constexpr const char* kStrayTable = "s_prdrep.DBF";
// The folder of the archives, in the installation.
inline constexpr const char* kBackupFolder = "BACKUP";

struct BackupStateRequest {
  std::string credit;                    // CTR_CRD; "" keeps it
  std::string registry;                  // CTR_CAD; "" keeps it
  std::vector<std::string> competences;  // BACKUP/<AAAAMM> folders to write
  bool strays = false;
  bool older = false;  // archives of the older kind in BACKUP
};

// Called as each folder of archives is complete: its path inside the
// installation ("BACKUP/202403") and the archives written.
using BackupStateProgress = std::function<void(const std::string& folder, size_t archives)>;

// Checks `request`: a state is one letter or digit, a competence AAAAMM
// with a month 01-12, none twice, at most kMaxBackupCompetences, and
// something is asked. Invalid, naming the option, otherwise.
Status check_backup_state(const BackupStateRequest& request);

// Applies `request` (checked here too) to the installation `dir`, holding
// its folder lock. Refused before anything is written when `dir` is no
// installation. A stray file that exists (ignoring case) is left as it is.
Status make_backup_state(const std::string& dir, const BackupStateRequest& request,
                         const BackupStateProgress& progress);

}  // namespace kav::kavfix
